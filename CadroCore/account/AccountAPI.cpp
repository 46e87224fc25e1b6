/*
 * Maps each account operation to one HTTP request on the shared APIClient and passes its result or
 * error on unchanged. The client is held weakly, so each method tests the pointer before using it
 * and answers with a network error if the client has been destroyed.
 */
#include "CadroCore/account/AccountAPI.h"

#include "CadroCore/account/AuthRequests.h"

namespace cadro {
namespace {

APIError clientGone() { return APIError::network(QStringLiteral("Operation canceled")); }

} // namespace

QCoro::Task<Expected<Personalization, APIError>> AccountAPI::personalization() const
{
    if (!m_api)
        co_return Unexpected{clientGone()};
    co_return co_await m_api->request<Personalization>(HTTPMethod::Get, QStringLiteral("/settings/personalization"));
}

QCoro::Task<Expected<Personalization, APIError>> AccountAPI::resetPersonalization() const
{
    if (!m_api)
        co_return Unexpected{clientGone()};
    // The reset takes no parameters, yet the POST still carries a body, built from an empty
    // request.
    const JsonBody body = JsonBody::of(EmptyRequest{});
    co_return co_await m_api->request<Personalization>(HTTPMethod::Post,
                                                       QStringLiteral("/settings/personalization/reset"), {}, body);
}

QCoro::Task<Expected<MeResponse, APIError>> AccountAPI::updateMe(std::optional<QString> name,
                                                                std::optional<QString> email) const
{
    if (!m_api)
        co_return Unexpected{clientGone()};
    // With only a name given, the PATCH body holds `name` and no `email`.
    const JsonBody body = JsonBody::of(MeUpdate{std::move(name), std::move(email)});
    co_return co_await m_api->request<MeResponse>(HTTPMethod::Patch, QStringLiteral("/auth/me"), {}, body);
}

QCoro::Task<Expected<void, APIError>> AccountAPI::deleteAllSessions() const
{
    if (!m_api)
        co_return Unexpected{clientGone()};
    co_return co_await m_api->send(HTTPMethod::Delete, QStringLiteral("/sessions"));
}

} // namespace cadro
