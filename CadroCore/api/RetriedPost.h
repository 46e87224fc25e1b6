#pragma once

#include "CadroCore/api/APIClient.h"
#include "CadroCore/common/CancellationToken.h"
#include "CadroCore/common/LiveClock.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace cadro {

// When a POST that the server may not be ready for yet is sent again (the end of a
// meeting, the finish of a practice). Each call names its own rules.
struct RetryRule {
    // Whether a failed attempt may be sent again.
    std::function<bool(const APIError &)> retryable;
    // How long after the first attempt started a failure may still lead to a wait and
    // another attempt. An attempt under way is never cut short.
    LiveClock::Duration budget{};
    // The server's hint in a failed answer's body, in milliseconds; none without one.
    std::function<std::optional<qint64>(const QByteArray &errorBody)> readRetryAfter;
    // The wait before the next attempt, after `attempt` earlier waits (0 for the first),
    // given the hint and what is left of the budget (above 0). Never longer than that.
    std::function<LiveClock::Duration(int attempt, std::optional<qint64> retryAfterMs, LiveClock::Duration remaining)>
        wait;
};

// POSTs `body` to `path` until an attempt succeeds (its body, not decoded), fails in a way
// `rule` does not retry, or the budget is spent (the last failure). A path that cannot be
// formed fails at once. Cancelling the token during a wait fails with `network`
// "Cancelled" and sends nothing more; during an attempt, with that attempt's failure, not
// retried. A client that has gone fails as cancelled. Waits run on `clock`.
QCoro::Task<Expected<QByteArray, APIError>> postWithRetry(QPointer<APIClient> api, std::shared_ptr<LiveClock> clock,
                                                         QString path, JsonBody body, RetryRule rule,
                                                         CancellationToken cancellation);

} // namespace cadro
