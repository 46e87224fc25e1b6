#include "CadroCore/account/AccountAPI.h"

#include "CadroCore/account/AuthRequests.h"
#include "CadroCore/api/GuardedCall.h"

namespace cadro {
QCoro::Task<Expected<Personalization, APIError>> AccountAPI::personalization() const
{
    return guarded::request<Personalization>(m_api, HTTPMethod::Get, QStringLiteral("/settings/personalization"));
}

QCoro::Task<Expected<Personalization, APIError>> AccountAPI::resetPersonalization() const
{
    return guarded::request<Personalization>(m_api, HTTPMethod::Post, QStringLiteral("/settings/personalization/reset"),
                                             JsonBody::of(EmptyRequest{}));
}

QCoro::Task<Expected<MeResponse, APIError>> AccountAPI::updateMe(std::optional<QString> name,
                                                                std::optional<QString> email) const
{
    return guarded::request<MeResponse>(m_api, HTTPMethod::Patch, QStringLiteral("/auth/me"),
                                        JsonBody::of(MeUpdate{std::move(name), std::move(email)}));
}

QCoro::Task<Expected<void, APIError>> AccountAPI::deleteAllSessions() const
{
    return guarded::send(m_api, HTTPMethod::Delete, QStringLiteral("/sessions"));
}

} // namespace cadro
