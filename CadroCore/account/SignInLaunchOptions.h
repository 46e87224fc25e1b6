#pragma once

#include "CadroCore/account/GoogleSignInSettings.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace cadro {

// The launch arguments with which a build for local use runs the sign-ins with Apple and
// Google against stand-ins (a local provider, a scripted browser) instead of the real
// ones. Other builds ignore them, as they ignore the service address arguments.
//
//   -CadroBrowser <program>      runs the program with the sign-in address as its one
//                                argument in place of the desktop's browser
//   -CadroGoogleAuthorize <url>  Google's authorize and token addresses; both or neither,
//   -CadroGoogleToken <url>      each https, or http on 127.0.0.1 or localhost
//
// The first occurrence of each argument counts. A value that is missing or not accepted
// leaves that setting at the build's: the token request carries the authorization code,
// so it never goes in the clear to another machine.
struct SignInLaunchOptions {
    static constexpr const char *browserArgument = "-CadroBrowser";
    static constexpr const char *googleAuthorizeArgument = "-CadroGoogleAuthorize";
    static constexpr const char *googleTokenArgument = "-CadroGoogleToken";

    // Empty: the desktop's browser.
    QString browserProgram;
    // The build's client at the given addresses; none: the build's settings as they are.
    std::optional<GoogleSignInSettings> google;

    // `arguments` start with the program path. Nothing is taken unless `allowOverrides`.
    static SignInLaunchOptions resolve(const QStringList &arguments, bool allowOverrides);

    // An https address with a host, or an http one on this machine's loopback name.
    static bool isAcceptedEndpoint(const QUrl &url);
};

} // namespace cadro
