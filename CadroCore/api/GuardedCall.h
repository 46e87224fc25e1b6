#pragma once

#include "CadroCore/api/APIClient.h"

#include <QPointer>

namespace cadro::guarded {

// The feature APIs (history, sessions, practice, account) hold their client weakly and
// make their calls through these free coroutines over copies of what they need, so that
// no call depends on the API value that started it. The client outlives every call in the
// application; a call that finds it gone fails as cancelled and sends nothing.
//
// The coroutines keep the internal linkage (one copy per unit) of the per-file helpers
// they replace: the fuzz build's clang failed to emit one of those units ("cannot
// represent a difference across sections") once the account API called them shared.

inline APIError clientGone() { return APIError::network(QStringLiteral("Cancelled")); }

// APIClient::request, decoded as T.
template <class T>
static QCoro::Task<Expected<T, APIError>> request(QPointer<APIClient> api, HTTPMethod method, QString path,
                                                  JsonBody body = {}, APICallOptions options = {})
{
    if (!api)
        co_return Unexpected{clientGone()};
    co_return co_await api->request<T>(method, std::move(path), {}, std::move(body), std::move(options));
}

// APIClient::send: the outcome without a body.
[[maybe_unused]] static QCoro::Task<Expected<void, APIError>> send(QPointer<APIClient> api, HTTPMethod method,
                                                                   QString path)
{
    if (!api)
        co_return Unexpected{clientGone()};
    co_return co_await api->send(method, std::move(path));
}

} // namespace cadro::guarded
