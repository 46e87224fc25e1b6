// The sign-ins with Apple and Google as they run on a desktop: the application opens the
// provider in "the browser" (tests/e2e/fake_browser.py, named by the browser launch
// argument), Apple's answer comes back as a `cadro:` link that the desktop's scheme
// handler opens with a second copy of the application, which hands it over through the
// single-instance socket; Google's comes back on a loopback port from a fake provider on
// 127.0.0.1, named by the Google launch arguments.
#include "Cadro/onboarding/OnboardingModel.h"
#include "Cadro/platform/SingleInstance.h"
#include "Cadro/shell/AccountLinkHandler.h"
#include "CadroCore/account/AuthService.h"
#include "CadroCore/account/GoogleSignInSettings.h"
#include "CadroCore/account/SignInLaunchOptions.h"
#include "tests/e2e/DesktopE2eFixture.h"
#include "tests/support/Wait.h"
#include "tests/support/fake/CannedRoutes.h"
#include "tests/support/oauth/FakeOAuthProvider.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace cadro::test {
namespace {

using onboarding::AccountMode;
using onboarding::OnboardingModel;

class SocialSignInE2eTest : public DesktopE2eFixture {
protected:
    void SetUp() override
    {
        DesktopE2eFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The browser program records where it was sent in this file.
        qputenv("CADRO_FAKE_BROWSER_LOG", browserLog().toLocal8Bit());
        oauth.expectedClientId = GoogleSignInSettings::fromBuild().clientId;
        oauth.expectedClientSecret = GoogleSignInSettings::fromBuild().clientSecret;
    }

    void TearDown() override
    {
        qunsetenv("CADRO_FAKE_BROWSER_LOG");
        DesktopE2eFixture::TearDown();
    }

    QString browserLog() const { return dir.filePath(QStringLiteral("browser.log")); }

    // The addresses the browser was sent to, in order.
    QList<QUrl> opened() const
    {
        QFile log(browserLog());
        QList<QUrl> urls;
        if (!log.open(QIODevice::ReadOnly))
            return urls;
        for (const QByteArray &line : log.readAll().split('\n'))
            if (!line.isEmpty())
                urls.append(QUrl(QString::fromUtf8(line), QUrl::StrictMode));
        return urls;
    }

    // The n-th address the browser was sent to, once it was.
    std::optional<QUrl> openedAddress(qsizetype n) const
    {
        if (!waitUntil([&] { return opened().size() > n; }, 10000))
            return std::nullopt;
        return opened().at(n);
    }

    // Opens `link` with a second copy of the application, as the desktop's scheme handler
    // does ("cadro %u"), and waits for that copy to hand it over and quit.
    ::testing::AssertionResult opensWithSecondCopy(const QUrl &link)
    {
        QProcess copy;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        copy.setProcessEnvironment(environment);
        copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copy.start(QStringLiteral(CADRO_APP_PATH), {link.toString(QUrl::FullyEncoded)});
        // This process answers the hand-over from its event loop, so the wait turns it.
        if (!waitUntil([&] { return copy.state() == QProcess::NotRunning; }, 30000)) {
            copy.kill();
            copy.waitForFinished(5000);
            return ::testing::AssertionFailure() << "the second copy did not quit";
        }
        if (copy.exitStatus() != QProcess::NormalExit || copy.exitCode() != 0)
            return ::testing::AssertionFailure() << "the second copy ended with " << copy.exitCode();
        return ::testing::AssertionSuccess();
    }

    // Apple's answer to an authorization, as its callback page sends it on.
    static QUrl appleCallback(const QString &state, const QString &idToken, const QString &name)
    {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("state"), state);
        query.addQueryItem(QStringLiteral("id_token"), idToken);
        query.addQueryItem(QStringLiteral("name"), name);
        QUrl link(QStringLiteral("cadro://auth/apple-web"));
        link.setQuery(query);
        return link;
    }

    // Opens the account step in sign-in mode from the signed-out bar.
    ::testing::AssertionResult reachesSignIn()
    {
        if (auto clicked = does(QStringLiteral("click Sign in")); !clicked)
            return clicked;
        if (auto shown = does(QStringLiteral("wait Welcome back.")); !shown)
            return shown;
        clock->advance(OnboardingModel::stepSettleTime());
        return ::testing::AssertionSuccess();
    }

    QTemporaryDir runtime;
    FakeOAuthProvider oauth;
};

// Apple through the browser and a second copy (a callback of another attempt first, then
// its own), signed out from Settings, then Google through the browser and the loopback.
TEST_F(SocialSignInE2eTest, AppleThroughASecondCopyThenGoogleThroughTheLoopback)
{
    ASSERT_TRUE(runtime.isValid());
    platform::SingleInstance instance(runtime.filePath(QStringLiteral("cadro-instance")), *clock);
    ASSERT_TRUE(instance.launch()) << "this process is the copy that runs";

    startApplication({.signedIn = false,
                      .arguments = {QString(OnboardingModel::kResetArgument),
                                    QString::fromLatin1(SignInLaunchOptions::browserArgument),
                                    QStringLiteral(CADRO_E2E_DIR "/fake_browser.py"),
                                    QString::fromLatin1(SignInLaunchOptions::googleAuthorizeArgument),
                                    oauth.authorizeUrl().toString(),
                                    QString::fromLatin1(SignInLaunchOptions::googleTokenArgument),
                                    oauth.tokenUrl().toString()}});
    // As start-up wires them: links handed over by later copies go to the account links,
    // which offer them to the waiting sign-in first.
    shell::AccountLinkHandler links(*desktop);
    QObject::connect(&instance, &platform::SingleInstance::linksOpened, &links,
                     &shell::AccountLinkHandler::handleOpenedURLs);

    ASSERT_TRUE(waitUntil([&] { return desktop->mode() == shell::DesktopMode::Panel; }, 10000));
    ASSERT_TRUE(does(QStringLiteral("click Sign in")));
    ASSERT_TRUE(does(QStringLiteral("wait Welcome back.")));
    ASSERT_TRUE(does(QStringLiteral("wait Sign in to continue to CADRO.")));
    clock->advance(OnboardingModel::stepSettleTime());

    // Apple: the browser gets the authorization; a callback that carries another state
    // is not this attempt's answer and signs nobody in.
    ASSERT_TRUE(does(QStringLiteral("click Continue with Apple")));
    const auto first = openedAddress(0);
    ASSERT_TRUE(first);
    const QUrlQuery firstQuery(*first);
    ASSERT_FALSE(firstQuery.queryItemValue(QStringLiteral("state")).isEmpty());
    ASSERT_TRUE(does(QStringLiteral("wait Cancel")));
    const QString demoToken = localIdentityToken({{"email", QString::fromLatin1(demoEmail)}});
    ASSERT_TRUE(opensWithSecondCopy(appleCallback(QStringLiteral("another-attempt"), demoToken, {})));
    ASSERT_TRUE(does(QStringLiteral("wait Couldn't sign in. Please try again.")));
    EXPECT_FALSE(desktop->isSignedIn());
    EXPECT_TRUE(service.requests("POST", "/auth/social/exchange").isEmpty());

    // Again: a new nonce and state; the callback with this state and a token bound to
    // this nonce signs the demo user in.
    ASSERT_TRUE(does(QStringLiteral("click Continue with Apple")));
    const auto second = openedAddress(1);
    ASSERT_TRUE(second);
    const QUrlQuery secondQuery(*second);
    const QString state = secondQuery.queryItemValue(QStringLiteral("state"));
    const QString nonce = secondQuery.queryItemValue(QStringLiteral("nonce"));
    EXPECT_NE(state, firstQuery.queryItemValue(QStringLiteral("state")));
    EXPECT_NE(nonce, firstQuery.queryItemValue(QStringLiteral("nonce")));
    const QString appleToken = localIdentityToken({{"email", QString::fromLatin1(demoEmail)}, {"nonce", nonce}});
    ASSERT_TRUE(opensWithSecondCopy(appleCallback(state, appleToken, QStringLiteral("  Demo User "))));
    ASSERT_TRUE(waitUntil([&] { return desktop->isSignedIn(); }, 10000));
    ASSERT_TRUE(does(QStringLiteral("wait Start a meeting")));
    EXPECT_EQ(desktop->mode(), shell::DesktopMode::Bar);
    const auto appleExchanges = service.requests("POST", "/auth/social/exchange");
    ASSERT_EQ(appleExchanges.size(), 1);
    const QJsonObject apple = appleExchanges[0].json().toObject();
    EXPECT_EQ(apple.value("provider"), "apple");
    EXPECT_EQ(apple.value("identity_token"), appleToken);
    EXPECT_EQ(apple.value("display_name"), "Demo User");
    EXPECT_EQ(QCryptographicHash::hash(apple.value("nonce").toString().toUtf8(), QCryptographicHash::Sha256).toHex(),
              nonce.toLatin1());

    // Signed out from Settings; the bar's Sign in opens the account step again.
    ASSERT_TRUE(does(QStringLiteral("click More")));
    ASSERT_TRUE(does(QStringLiteral("click Settings")));
    ASSERT_TRUE(does(QStringLiteral("wait Sign out")));
    ASSERT_TRUE(does(QStringLiteral("click Sign out")));
    ASSERT_TRUE(waitUntil([&] { return !desktop->isSignedIn(); }, 10000));
    ASSERT_TRUE(reachesSignIn());
    EXPECT_EQ(desktop->accountMode(), AccountMode::SignIn);

    // Google: the browser follows the authorization to the provider, which sends it back
    // to the application's loopback port with a code; the code and the PKCE verifier
    // give the ID token, which signs in the account of its e-mail.
    ASSERT_TRUE(does(QStringLiteral("click Continue with Google")));
    ASSERT_TRUE(waitUntil([&] { return desktop->isSignedIn(); }, 20000));
    ASSERT_TRUE(does(QStringLiteral("wait Start a meeting")));
    const auto google = openedAddress(2);
    ASSERT_TRUE(google);
    EXPECT_EQ(google->adjusted(QUrl::RemoveQuery), oauth.authorizeUrl());
    EXPECT_EQ(oauth.verifierMatched, true);
    const auto exchanges = service.requests("POST", "/auth/social/exchange");
    ASSERT_EQ(exchanges.size(), 2);
    EXPECT_EQ(exchanges[1].json().toObject(),
              (QJsonObject{{"provider", "google"},
                           {"identity_token", FakeOAuthProvider::idTokenFor(oauth.name)},
                           {"display_name", "Ada Lovelace"}}));
    ASSERT_TRUE(desktop->auth().currentUser());
    EXPECT_EQ(desktop->auth().currentUser()->email, "ada@example.test");
}

} // namespace
} // namespace cadro::test
