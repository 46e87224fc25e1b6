#include "Cadro/onboarding/OnboardingModel.h"
#include "CadroCore/onboarding/OnboardingAnswers.h"
#include "CadroCore/onboarding/PersonalizingProgress.h"
#include "tests/e2e/DesktopE2eFixture.h"
#include "tests/onboarding/FakePermissionBackend.h"
#include "tests/support/Wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <chrono>

namespace cadro::test {
namespace {

using onboarding::OnboardingModel;
using onboarding::OnboardingStep;

// The first run as a new user makes it, in one start: the onboarding reset, the questions
// by keys, the tour, the permissions, the personalizing page and a new account, ending on
// the bar; what reached the service is checked at the end.
class FirstRunE2eTest : public DesktopE2eFixture {
protected:
    OnboardingStep step() const { return desktop->onboarding().step(); }

    // Keys, then the step they lead to; the move settles on the manual clock.
    ::testing::AssertionResult reaches(const QStringList &keys, OnboardingStep target)
    {
        if (auto pressed = presses(keys); !pressed)
            return pressed;
        if (!waitUntil([&] { return step() == target; }, 10000))
            return ::testing::AssertionFailure() << "stayed on step " << int(step()) << " after "
                                                 << keys.join(u' ').toStdString();
        clock->advance(OnboardingModel::stepSettleTime());
        return ::testing::AssertionSuccess();
    }

    // Clicks the field shown as `placeholder` and types `text` into it.
    ::testing::AssertionResult fillsIn(const QString &placeholder, const QString &text)
    {
        if (auto clicked = does(QStringLiteral("click ") + placeholder); !clicked)
            return clicked;
        return types(text);
    }

    // The one request of that method and path the service received.
    std::optional<RecordedRequest> only(const QString &method, const QString &path) const
    {
        const auto found = service.requests(method, path);
        if (found.size() != 1)
            return std::nullopt;
        return found.first();
    }

    std::shared_ptr<onboarding::test::FakePermissionBackend> backend =
        std::make_shared<onboarding::test::FakePermissionBackend>(defaults);
};

TEST_F(FirstRunE2eTest, FromWelcomeToANewAccountAndTheBar)
{
    // No notification service on this machine.
    backend->notifications = false;
    permissions = backend;
    startApplication({.signedIn = false, .arguments = {QString(OnboardingModel::kResetArgument)}});
    ASSERT_TRUE(waitUntil([&] { return desktop->mode() == shell::DesktopMode::Panel; }, 10000));
    ASSERT_TRUE(does(QStringLiteral("wait Get started")));
    ASSERT_TRUE(waitUntil([&] { return window->isActive(); }, 10000)) << "the onboarding window takes the keyboard";

    // The questions, by keys alone.
    ASSERT_TRUE(reaches({"Return"}, OnboardingStep::Role));
    ASSERT_TRUE(presses({"3"}));
    ASSERT_TRUE(waitUntil([&] { return desktop->onboarding().answers().role == u"Account Executive"; }));
    clock->advance(OnboardingModel::kRoleAdvanceDelay);
    ASSERT_TRUE(waitUntil([&] { return step() == OnboardingStep::SellWhat; }));
    clock->advance(OnboardingModel::stepSettleTime());
    ASSERT_TRUE(reaches({"1", "4", "Return"}, OnboardingStep::Challenges));
    ASSERT_TRUE(reaches({"5", "Return"}, OnboardingStep::Confidence));
    ASSERT_TRUE(reaches({"Right", "Right", "Return"}, OnboardingStep::ValueRealtime));
    ASSERT_TRUE(reaches({"Return"}, OnboardingStep::CallsPerMonth));
    ASSERT_TRUE(reaches({"Left", "Return"}, OnboardingStep::CloseRate));
    ASSERT_TRUE(reaches({"Right", "Return"}, OnboardingStep::DealValue));
    ASSERT_TRUE(does(QStringLiteral("wait What's an average closed deal worth?")));
    ASSERT_TRUE(presses({"ctrl+a", "2", "5", "0", "0", "0"}));
    ASSERT_TRUE(waitUntil([&] { return desktop->onboarding().answers().dealValue == 25000; }));
    ASSERT_TRUE(reaches({"Return"}, OnboardingStep::Potential));
    ASSERT_TRUE(reaches({"Return"}, OnboardingStep::FeatureTour));

    // The tour, page by page, to its end.
    for (int page = 1; page <= onboarding::lastTourPage; ++page) {
        ASSERT_TRUE(presses({"Return"}));
        ASSERT_TRUE(waitUntil([&] { return desktop->onboarding().tourPage() == page; }, 10000)) << "page " << page;
        clock->advance(OnboardingModel::stepSettleTime());
    }
    ASSERT_TRUE(reaches({"Return"}, OnboardingStep::Notifications));

    // The permissions: the microphone is found at once, system audio is checked on
    // request and its capture starts; a notification service that is not there is looked
    // for again on request, and the check stays offered.
    ASSERT_TRUE(does(QStringLiteral("wait Microphone >> Ready")));
    ASSERT_TRUE(does(QStringLiteral("click Check System audio")));
    ASSERT_TRUE(does(QStringLiteral("wait System audio >> Ready")));
    EXPECT_EQ(backend->probes, 1);
    const int notificationChecks = backend->notificationChecks;
    ASSERT_TRUE(does(QStringLiteral("click Check Notifications")));
    ASSERT_TRUE(waitUntil([&] { return backend->notificationChecks > notificationChecks; }));
    ASSERT_TRUE(does(QStringLiteral("wait Notifications >> Check Notifications")));
    ASSERT_TRUE(does(QStringLiteral("click Continue")));
    ASSERT_TRUE(waitUntil([&] { return step() == OnboardingStep::Personalizing; }, 10000));

    // The personalizing page moves on by itself once its run is over.
    ASSERT_TRUE(does(QStringLiteral("wait Personalizing Cadro for you")));
    EXPECT_EQ(step(), OnboardingStep::Personalizing);
    clock->advance(std::chrono::duration_cast<LiveClock::Duration>(std::chrono::duration<double>(
        onboarding::personalizingDuration + onboarding::personalizingFinishDelay)));
    ASSERT_TRUE(waitUntil([&] { return step() == OnboardingStep::CreateAccount; }, 10000));
    clock->advance(OnboardingModel::stepSettleTime());

    // A new account; the name's surrounding spaces are not sent.
    ASSERT_TRUE(fillsIn(QStringLiteral("Name"), QStringLiteral(" Dana Reyes ")));
    ASSERT_TRUE(fillsIn(QStringLiteral("Email"), QStringLiteral("dana@example.test")));
    ASSERT_TRUE(fillsIn(QStringLiteral("Password (min 6)"), QStringLiteral("secret1")));
    ASSERT_TRUE(does(QStringLiteral("click Create account")));
    ASSERT_TRUE(waitUntil([&] { return desktop->isSignedIn(); }, 10000));
    ASSERT_TRUE(does(QStringLiteral("wait Start a meeting")));
    EXPECT_EQ(desktop->mode(), shell::DesktopMode::Bar);
    EXPECT_TRUE(desktop->onboarding().isFinished());

    const auto registered = only("POST", "/auth/register");
    const auto read = only("GET", "/profile");
    const auto patched = only("PATCH", "/profile");
    ASSERT_TRUE(registered && read && patched) << "register, profile read and upload, once each";
    EXPECT_LT(registered->sequence, read->sequence);
    EXPECT_LT(read->sequence, patched->sequence);
    EXPECT_EQ(registered->json().toObject(),
              (QJsonObject{{"name", "Dana Reyes"}, {"email", "dana@example.test"}, {"password", "secret1"}}));

    const auto answer = [](const char *key, const char *question, const QJsonValue &value) {
        return QJsonObject{{"key", key}, {"question", question}, {"answer", value}};
    };
    const QJsonObject profile{
        {"version", 3},
        {"persona", "SaaS Account Executives"},
        {"answers",
         QJsonArray{answer("role", "What best describes your role?", "Account Executive"),
                    answer("sell_what", "What do you sell?", QJsonArray{"Software / SaaS", "Products"}),
                    answer("challenges", "Where do you struggle most?", QJsonArray{"Closing the deal"}),
                    answer("confidence", "How confident are you on sales calls?", 52),
                    answer("calls_per_month", "How many sales calls do you have per month?", 14),
                    answer("close_rate", "How many of those calls turn into customers?", 21),
                    answer("deal_value", "What's an average closed deal worth?", 25000),
                    // The currency is the locale's; the walk leaves it as it was.
                    answer("currency_code", "What currency are your deal values in?",
                           desktop->onboarding().answers().currencyCode)}}};
    EXPECT_EQ(patched->json().toObject(), (QJsonObject{{"conversation_profile", profile}}))
        << QJsonDocument(patched->json().toObject()).toJson().toStdString();
}

} // namespace
} // namespace cadro::test
