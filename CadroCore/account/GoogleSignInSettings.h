#pragma once

#include <QString>
#include <QUrl>

namespace cadro {

// Where and as whom the application signs in with Google. An installed application's
// client secret is not a secret (it ships in every copy); PKCE is what protects the code.
struct GoogleSignInSettings {
    QUrl authorizeUrl;
    QUrl tokenUrl;
    QString clientId;
    QString clientSecret;

    // Google's published endpoints and the build settings CADRO_GOOGLE_CLIENT_ID and
    // CADRO_GOOGLE_CLIENT_SECRET.
    static GoogleSignInSettings fromBuild();
};

} // namespace cadro
