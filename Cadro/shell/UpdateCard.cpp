/*
 * Turns an update kind and version policy into the texts and choices of a card, with built-in
 * wording where the policy has none.
 */
#include "Cadro/shell/UpdateCard.h"

namespace cadro::shell {

UpdateCard UpdateCard::make(AppUpdateKind kind, const AppVersionPolicy &policy, bool isSignedIn)
{
    const bool required = kind == AppUpdateKind::Required;
    UpdateCard card;
    card.isRequired = required;
    card.title = required ? QStringLiteral("Update required") : QStringLiteral("Update available");
    card.message = policy.message.trimmed();
    if (card.message.isEmpty())
        card.message = required ? QStringLiteral("This version of CADRO is no longer supported. Update to the latest "
                                                 "version to continue.")
                                : QStringLiteral("A newer version of CADRO is available with improvements and fixes.");
    card.versionText = policy.recommended.trimmed();
    // The recommended version is preferred; if both are blank, the text stays empty.
    if (card.versionText.isEmpty())
        card.versionText = policy.minimum.trimmed();
    // An unusable address becomes an empty QUrl, which readers must check for.
    card.updateAddress = usableUpdateAddress(policy.updateURL).value_or(QUrl());
    // Signing out is offered only when the update is required and someone is signed in.
    card.showsSignOut = required && isSignedIn;
    return card;
}

std::optional<QUrl> UpdateCard::usableUpdateAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Strict parsing rejects malformed text instead of repairing it. "example.com/app" fails as
    // relative, and an http address fails on its scheme.
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace cadro::shell
