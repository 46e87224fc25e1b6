/*
 * Builds the Google sign-in settings from two fixed endpoint addresses and two client strings,
 * which must be defined as string literals at compile time.
 */
#include "CadroCore/account/GoogleSignInSettings.h"

namespace cadro {

GoogleSignInSettings GoogleSignInSettings::fromBuild()
{
    return {
        QUrl(QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth")),
        QUrl(QStringLiteral("https://oauth2.googleapis.com/token")),
        QStringLiteral(CADRO_GOOGLE_CLIENT_ID),
        QStringLiteral(CADRO_GOOGLE_CLIENT_SECRET),
    };
}

} // namespace cadro
