#include "CadroCore/account/AuthDeepLink.h"

#include "CadroCore/account/LinkComponents.h"

namespace cadro {

std::optional<AuthDeepLink> AuthDeepLink::parse(const QString &url)
{
    const auto parts = LinkComponents::split(url);
    if (!parts)
        return std::nullopt;
    if (parts->scheme.toLower() != QLatin1String("cadro") || !parts->host || *parts->host != QLatin1String("auth"))
        return std::nullopt;

    // Only the first "token" item counts, so a link cannot smuggle a second token past
    // an empty first one.
    const LinkQueryItem *token = parts->firstItem(u"token");
    if (!token || !token->value || token->value->isEmpty())
        return std::nullopt;

    if (parts->path == QLatin1String("/email/confirm"))
        return AuthDeepLink{Kind::confirmEmail, *token->value};
    if (parts->path == QLatin1String("/password/reset") || parts->path == QLatin1String("/password/reset/confirm"))
        return AuthDeepLink{Kind::resetPassword, *token->value};
    return std::nullopt;
}

} // namespace cadro
