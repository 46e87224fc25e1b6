#include "CadroCore/api/RetriedPost.h"

#include "CadroCore/api/GuardedCall.h"

#include <algorithm>

namespace cadro {

QCoro::Task<Expected<QByteArray, APIError>> postWithRetry(QPointer<APIClient> api, std::shared_ptr<LiveClock> clock,
                                                         QString path, JsonBody body, RetryRule rule,
                                                         CancellationToken cancellation)
{
    const LiveClock::Duration start = clock->now();
    // An address that cannot be formed fails the same way every time: it is reported at
    // once, so that every network failure met in the loop is one of the transfer.
    if (!api)
        co_return Unexpected{guarded::clientGone()};
    if (auto built = api->makeRequest(HTTPMethod::Post, path, {}, body); !built)
        co_return Unexpected{built.error()};
    for (int attempt = 0;; ++attempt) {
        if (!api)
            co_return Unexpected{guarded::clientGone()};
        // The client hands the error body to the observer before the attempt fails, so the
        // hint is in place by the time the failure reaches this loop; each attempt gets a
        // place of its own, so that a hint never outlives its attempt.
        auto retryAfter = std::make_shared<std::optional<qint64>>();
        APICallOptions options;
        options.errorBodyObserver = [retryAfter, read = rule.readRetryAfter](const QByteArray &errorBody) {
            *retryAfter = read(errorBody);
        };
        options.cancellation = cancellation;
        auto answer = co_await api->data(HTTPMethod::Post, path, {}, body, std::move(options));
        if (answer)
            co_return std::move(*answer);
        // A transfer aborted by the caller or by the client going away is no failure to
        // retry, even though it reads as a network failure.
        if (!rule.retryable(answer.error()) || cancellation.isCancelled() || !api)
            co_return Unexpected{answer.error()};

        const LiveClock::Duration remaining = rule.budget - (clock->now() - start);
        if (remaining <= LiveClock::Duration::zero())
            co_return Unexpected{answer.error()};
        const LiveClock::Duration wait = std::min(remaining, rule.wait(attempt, *retryAfter, remaining));
        if (!co_await clock->sleep(wait, cancellation))
            co_return Unexpected{guarded::clientGone()};
    }
}

} // namespace cadro
