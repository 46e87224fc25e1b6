/*
 * Reads the sign-in overrides from the launch arguments. After checking its flag, resolve looks up
 * each argument by name; the two addresses must also survive a strict parse and isAcceptedEndpoint
 * before they replace the build's.
 */
#include "CadroCore/account/SignInLaunchOptions.h"

namespace cadro {

namespace {

// The value after the first `name`, when there is one.
std::optional<QString> valueOf(const QStringList &arguments, const char *name)
{
    // The search starts at 1 to pass over the program path. The entry after the name is taken as
    // it is, even if it is itself an argument name.
    const qsizetype at = arguments.indexOf(QLatin1String(name), 1);
    if (at < 0 || at + 1 >= arguments.size())
        return std::nullopt;
    return arguments.at(at + 1);
}

std::optional<QUrl> endpointOf(const QStringList &arguments, const char *name)
{
    const std::optional<QString> value = valueOf(arguments, name);
    if (!value)
        return std::nullopt;
    const QUrl url(*value, QUrl::StrictMode);
    if (!SignInLaunchOptions::isAcceptedEndpoint(url))
        return std::nullopt;
    return url;
}

} // namespace

bool SignInLaunchOptions::isAcceptedEndpoint(const QUrl &url)
{
    // An address with userinfo is refused even over https.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == u"https")
        return true;
    // QUrl keeps host names in lower case.
    return url.scheme() == u"http" && (url.host() == u"127.0.0.1" || url.host() == u"localhost");
}

SignInLaunchOptions SignInLaunchOptions::resolve(const QStringList &arguments, bool allowOverrides)
{
    SignInLaunchOptions options;
    if (!allowOverrides)
        return options;
    options.browserProgram = valueOf(arguments, browserArgument).value_or(QString());
    const std::optional<QUrl> authorize = endpointOf(arguments, googleAuthorizeArgument);
    const std::optional<QUrl> token = endpointOf(arguments, googleTokenArgument);
    // One accepted address alone changes nothing; with both, client ID and secret still come from
    // the build.
    if (authorize && token) {
        GoogleSignInSettings google = GoogleSignInSettings::fromBuild();
        google.authorizeUrl = *authorize;
        google.tokenUrl = *token;
        options.google = google;
    }
    return options;
}

} // namespace cadro
