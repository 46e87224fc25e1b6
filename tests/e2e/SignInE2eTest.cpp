#include "Cadro/onboarding/OnboardingModel.h"
#include "tests/e2e/DesktopE2eFixture.h"
#include "tests/support/Wait.h"
#include "tests/support/fake/CannedRoutes.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <gtest/gtest.h>

namespace cadro::test {
namespace {

using onboarding::AccountMode;
using onboarding::OnboardingModel;
using onboarding::OnboardingStep;

// A user who has an account already, signed out: they sign in from the onboarding's
// account step and are never taken through the questions.
class SignInE2eTest : public DesktopE2eFixture {
protected:
    ::testing::AssertionResult fillsIn(const QString &placeholder, const QString &text)
    {
        if (auto clicked = does(QStringLiteral("click ") + placeholder); !clicked)
            return clicked;
        return types(text);
    }

    // The driver's answer without its "ok ", or the whole answer when it is not one.
    QString answer(const QString &command)
    {
        const QString said = driver.ask(command);
        return said.startsWith(u"ok ") ? said.mid(3) : said;
    }
};

// "Sign in" on the welcome page: nothing was answered, so nothing is merged into the
// profile the server keeps.
TEST_F(SignInE2eTest, FromTheWelcomePageSendsNoAnswers)
{
    startApplication({.signedIn = false, .arguments = {QString(OnboardingModel::kResetArgument)}});
    ASSERT_TRUE(waitUntil([&] { return desktop->mode() == shell::DesktopMode::Panel; }, 10000));
    ASSERT_TRUE(does(QStringLiteral("click Sign in")));
    ASSERT_TRUE(does(QStringLiteral("wait Welcome back.")));
    EXPECT_EQ(desktop->onboarding().step(), OnboardingStep::CreateAccount);
    EXPECT_EQ(desktop->accountMode(), AccountMode::SignIn);
    clock->advance(OnboardingModel::stepSettleTime());

    ASSERT_TRUE(fillsIn(QStringLiteral("Email"), QString::fromLatin1(demoEmail)));
    // A screen reader reads the password field as one, and gets neither the password nor
    // any of its characters, from the field or from a change event (Qt 6.4 sends none for
    // its text inputs; a later one may).
    ASSERT_TRUE(does(QStringLiteral("listen")));
    ASSERT_TRUE(fillsIn(QStringLiteral("Password (min 6)"), QString::fromLatin1(demoPassword)));
    const QString masks(qsizetype(qstrlen(demoPassword)), QGuiApplication::styleHints()->passwordMaskCharacter());
    EXPECT_EQ(answer(QStringLiteral("field Password (min 6)")), QStringLiteral("password text | ") + masks);
    const QString heard = driver.ask(QStringLiteral("heard"));
    ASSERT_TRUE(AtspiDriver::isOk(heard)) << heard.toStdString();
    for (const QString &inserted : heard.mid(3).split(QStringLiteral(" | "), Qt::SkipEmptyParts))
        EXPECT_EQ(inserted, QString(inserted.size(), masks.front())) << heard.toStdString();
    ASSERT_TRUE(presses({"Return"}));
    ASSERT_TRUE(waitUntil([&] { return desktop->isSignedIn(); }, 10000));
    ASSERT_TRUE(does(QStringLiteral("wait Start a meeting")));
    EXPECT_EQ(desktop->mode(), shell::DesktopMode::Bar);

    EXPECT_EQ(service.requests("POST", "/auth/login").size(), 1);
    EXPECT_EQ(service.requests("GET", "/profile").size(), 1);
    EXPECT_TRUE(service.requests("PATCH", "/profile").isEmpty());
    EXPECT_TRUE(service.requests("POST", "/auth/register").isEmpty());
}

// A later launch of someone who finished onboarding and signed out since: the panel opens
// on signing in, not on the flow they already went through.
TEST_F(SignInE2eTest, ALaunchAfterFinishingOpensSignIn)
{
    defaults->setInteger(OnboardingModel::kStepKey, onboarding::storedValue(OnboardingStep::Role));
    defaults->setBoolean(OnboardingModel::kFinishedKey, true);
    startApplication({.signedIn = false, .arguments = {}});
    ASSERT_TRUE(waitUntil([&] { return desktop->mode() == shell::DesktopMode::Panel; }, 10000));
    ASSERT_TRUE(does(QStringLiteral("wait Welcome back.")));
    ASSERT_TRUE(does(QStringLiteral("wait Forgot password?")));
    EXPECT_EQ(desktop->onboarding().step(), OnboardingStep::CreateAccount);
    EXPECT_EQ(desktop->accountMode(), AccountMode::SignIn);
    clock->advance(OnboardingModel::stepSettleTime());
}

} // namespace
} // namespace cadro::test
