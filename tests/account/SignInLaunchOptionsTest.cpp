/*
 * Checks how sign-in overrides on the command line are read: which endpoint addresses are
 * acceptable, when a pair of Google addresses replaces the built-in ones, and that nothing is
 * taken when the build forbids it. The tests build argument lists and hand them to
 * SignInLaunchOptions::resolve, whose second argument is that permission.
 */
#include "CadroCore/account/SignInLaunchOptions.h"

#include <gtest/gtest.h>

using namespace cadro;

namespace {

const QString kProgram = QStringLiteral("cadro");
const QString kAuthorize = QStringLiteral("-CadroGoogleAuthorize");
const QString kToken = QStringLiteral("-CadroGoogleToken");

// Puts the program path first, as in argv, because resolve does not look for an option in that
// position.
QStringList launch(QStringList arguments) { return QStringList{kProgram} + arguments; }

} // namespace

TEST(SignInLaunchOptions, AcceptsOnlyHttpsOrLoopbackHttp)
{
    // Over http the whole host must match: 127.0.0.1.example.com is refused although it begins
    // like the loopback address. LOCALHOST passes, as QUrl lowers the case of hosts. Https takes
    // other hosts, but not an empty one or one with user information.
    const struct {
        const char *url;
        bool accepted;
    } cases[] = {
        {"https://accounts.example/o/auth", true},
        {"http://127.0.0.1:5000/authorize", true},
        {"http://localhost:5000/token", true},
        {"http://LOCALHOST/token", true},
        {"http://example.com/token", false},
        {"http://127.0.0.2/token", false},
        {"http://127.0.0.1.example.com/token", false},
        {"ftp://127.0.0.1/token", false},
        {"file:///tmp/token", false},
        {"https:///token", false},
        {"https://user:pw@accounts.example/token", false},
        {"not an address", false},
    };
    // StrictMode turns a malformed address into an invalid QUrl instead of repairing it.
    for (const auto &c : cases)
        EXPECT_EQ(SignInLaunchOptions::isAcceptedEndpoint(QUrl(QString::fromLatin1(c.url), QUrl::StrictMode)),
                  c.accepted)
            << c.url;
}

TEST(SignInLaunchOptions, GoogleTakesBothAddressesOrNeither)
{
    const QString authorize = QStringLiteral("http://127.0.0.1:5000/authorize");
    const QString token = QStringLiteral("http://127.0.0.1:5000/token");
    // In "value missing" the authorize option is the last argument, with nothing after it. In
    // "first counts" the first authorize address is refused and the valid second one does not
    // stand in for it, so the pair is dropped.
    const struct {
        const char *what;
        QStringList arguments;
        bool replaced;
    } cases[] = {
        {"both", {kAuthorize, authorize, kToken, token}, true},
        {"only authorize", {kAuthorize, authorize}, false},
        {"token refused", {kAuthorize, authorize, kToken, QStringLiteral("http://example.com/token")}, false},
        {"value missing", {kToken, token, kAuthorize}, false},
        {"first counts", {kAuthorize, QStringLiteral("http://evil.example/a"), kAuthorize, authorize, kToken, token},
         false},
    };
    const GoogleSignInSettings build = GoogleSignInSettings::fromBuild();
    for (const auto &c : cases) {
        const auto options = SignInLaunchOptions::resolve(launch(c.arguments), true);
        ASSERT_EQ(options.google.has_value(), c.replaced) << c.what;
        if (!c.replaced)
            continue;
        EXPECT_EQ(options.google->authorizeUrl, QUrl(authorize));
        EXPECT_EQ(options.google->tokenUrl, QUrl(token));
        // Just the addresses are replaced; the client's id and secret stay those of the build.
        EXPECT_EQ(options.google->clientId, build.clientId);
        EXPECT_EQ(options.google->clientSecret, build.clientSecret);
    }
}

TEST(SignInLaunchOptions, BrowserProgramAndTheBuildsPermission)
{
    const QStringList arguments = launch({QStringLiteral("-CadroBrowser"), QStringLiteral("/usr/bin/true"), kAuthorize,
                                          QStringLiteral("https://a.example/auth"), kToken,
                                          QStringLiteral("https://a.example/token")});
    const auto allowed = SignInLaunchOptions::resolve(arguments, true);
    EXPECT_EQ(allowed.browserProgram, QStringLiteral("/usr/bin/true"));
    EXPECT_TRUE(allowed.google);

    const auto refused = SignInLaunchOptions::resolve(arguments, false);
    EXPECT_TRUE(refused.browserProgram.isEmpty());
    EXPECT_FALSE(refused.google);

    // The program's own path is never read as an argument's value.
    EXPECT_TRUE(SignInLaunchOptions::resolve({QStringLiteral("-CadroBrowser"), QStringLiteral("x")}, true)
                    .browserProgram.isEmpty());
}
