// The keyboard as a user leans on it: after a menu or popover closes, however it closes,
// the page's keys act at once; a key held down until the X server repeats it acts once.
#include "Cadro/onboarding/OnboardingModel.h"
#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/panel/AppRoute.h"
#include "CadroCore/onboarding/OnboardingAnswers.h"
#include "tests/e2e/DesktopE2eFixture.h"
#include "tests/support/Wait.h"
#include "tests/support/X11Keys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>

using namespace cadro;
using namespace cadro::test;
using onboarding::OnboardingModel;
using onboarding::OnboardingStep;
using panel::AppSection;

namespace {

bool xdotool(const QStringList &arguments) { return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0; }

// A point of the screen far from the overlay's regions: over no window of ours.
const QStringList kClickOutside{QStringLiteral("mousemove"), QStringLiteral("4"), QStringLiteral("790"),
                                QStringLiteral("click"), QStringLiteral("1")};

// How a popup is closed.
enum class Closing { Choice, Escape, ClickOutside };

const char *nameOf(Closing closing)
{
    switch (closing) {
    case Closing::Choice:
        return "a choice";
    case Closing::Escape:
        return "Escape";
    case Closing::ClickOutside:
        return "a click outside";
    }
    return "";
}

QJsonArray oneMeeting()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return QJsonArray{QJsonObject{{"id", "m1"}, {"mode", "sales"}, {"title", "Acme renewal"},
                                  {"started_at", now.addSecs(-3600).toString(Qt::ISODate)},
                                  {"duration_seconds", 1500}}};
}

class KeyboardE2eTest : public DesktopE2eFixture {
protected:
    const panel::AppPanelModel &appPanel() const { return desktop->appPanel(); }

    // Closes the open popup as `closing` says; `choose` makes its choice.
    bool closes(Closing closing, const std::function<bool()> &choose)
    {
        switch (closing) {
        case Closing::Choice:
            return choose();
        case Closing::Escape:
            return presses({QStringLiteral("Escape")});
        case Closing::ClickOutside:
            return xdotool(kClickOutside);
        }
        return false;
    }

    // Control and a digit, then the section it selects.
    ::testing::AssertionResult selects(const char *digit, AppSection section)
    {
        if (auto pressed = presses({QStringLiteral("ctrl+") + QLatin1String(digit)}); !pressed)
            return pressed;
        if (!waitUntil([&] { return appPanel().section() == section; }, 5000))
            return ::testing::AssertionFailure() << "Ctrl+" << digit << " left the panel on section "
                                                 << int(appPanel().section());
        return ::testing::AssertionSuccess();
    }

    // Holds `key` until the server has repeated it at least twice, then lets it go.
    ::testing::AssertionResult holds(const QString &key)
    {
        KeyWatcher watcher;
        if (!xdotool({QStringLiteral("keydown"), key}))
            return ::testing::AssertionFailure() << "xdotool keydown " << key.toStdString();
        const bool repeated = waitUntil([&] { return watcher.presses >= 3; }, 10000);
        if (!xdotool({QStringLiteral("keyup"), key}))
            return ::testing::AssertionFailure() << "xdotool keyup " << key.toStdString();
        if (!repeated)
            return ::testing::AssertionFailure() << "the server did not repeat " << key.toStdString();
        waitUntil([&] { return watcher.releases >= 1; });
        drainEvents();
        return ::testing::AssertionSuccess();
    }
};

} // namespace

// The right-click menu of a Meetings row: closed by its choice (answered with Cancel),
// by Escape or by a click outside, Control and a digit switch the section at once.
TEST_F(KeyboardE2eTest, PageKeysActAfterTheMeetingsRowMenuCloses)
{
    service.setHandler("GET", "/sessions", [](const RecordedRequest &) { return FakeReply::json(200, oneMeeting()); });
    ASSERT_NO_FATAL_FAILURE(startApplication());
    ASSERT_TRUE(does(QStringLiteral("click Meetings")));

    for (Closing closing : {Closing::Escape, Closing::ClickOutside, Closing::Choice}) {
        SCOPED_TRACE(nameOf(closing));
        ASSERT_TRUE(selects("2", AppSection::Sessions));
        ASSERT_TRUE(does(QStringLiteral("rightclick Acme renewal")));
        ASSERT_TRUE(does(QStringLiteral("wait Delete\u2026")));
        ASSERT_TRUE(closes(closing, [&] {
            return does(QStringLiteral("click Delete\u2026")) && does(QStringLiteral("click Cancel"))
                   && does(QStringLiteral("gone Delete this session?"));
        }));
        ASSERT_TRUE(does(QStringLiteral("gone Delete\u2026")));
        EXPECT_TRUE(selects("5", AppSection::Settings));
    }
    // Escape too: from a section's first page it closes the panel.
    ASSERT_TRUE(selects("2", AppSection::Sessions));
    ASSERT_TRUE(does(QStringLiteral("rightclick Acme renewal")));
    ASSERT_TRUE(does(QStringLiteral("wait Delete\u2026")));
    ASSERT_TRUE(presses({QStringLiteral("Escape")}));
    ASSERT_TRUE(does(QStringLiteral("gone Delete\u2026")));
    ASSERT_TRUE(presses({QStringLiteral("Escape")}));
    EXPECT_TRUE(waitUntil([&] { return desktop->mode() == shell::DesktopMode::Bar; }, 5000));
}

// The 3C info popover of Home has no choice: Escape or a click outside closes it.
TEST_F(KeyboardE2eTest, PageKeysActAfterTheInfoPopoverCloses)
{
    ASSERT_NO_FATAL_FAILURE(startApplication());
    ASSERT_TRUE(does(QStringLiteral("click Home")));

    for (Closing closing : {Closing::Escape, Closing::ClickOutside}) {
        SCOPED_TRACE(nameOf(closing));
        ASSERT_TRUE(selects("1", AppSection::Home));
        ASSERT_TRUE(does(QStringLiteral("click About the 3C scores")));
        ASSERT_TRUE(does(QStringLiteral("wait Rapport and listening.")));
        ASSERT_TRUE(closes(closing, [] { return false; }));
        ASSERT_TRUE(does(QStringLiteral("gone Rapport and listening.")));
        EXPECT_TRUE(selects("3", AppSection::Practice));
    }
}

// The bar's menu over the open panel: a section chosen in it, Escape or a click outside,
// and the panel's keys act next.
TEST_F(KeyboardE2eTest, PageKeysActAfterTheBarMenuCloses)
{
    ASSERT_NO_FATAL_FAILURE(startApplication());
    ASSERT_TRUE(does(QStringLiteral("click Home")));

    for (Closing closing : {Closing::Choice, Closing::Escape, Closing::ClickOutside}) {
        SCOPED_TRACE(nameOf(closing));
        ASSERT_TRUE(selects("1", AppSection::Home));
        ASSERT_TRUE(does(QStringLiteral("click More")));
        ASSERT_TRUE(does(QStringLiteral("wait Meeting templates")));
        ASSERT_TRUE(closes(closing, [&] {
            return does(QStringLiteral("click Meeting templates"))
                   && waitUntil([&] { return appPanel().section() == AppSection::Setups; });
        }));
        ASSERT_TRUE(does(QStringLiteral("gone Hide bar")));
        EXPECT_TRUE(selects("2", AppSection::Sessions));
    }
}

// The currency menu of the deal-value step: the amount field has the keyboard again, so
// digits go into it, Return continues and Escape goes back.
TEST_F(KeyboardE2eTest, TheAmountFieldHasTheKeysAfterTheCurrencyMenuCloses)
{
    defaults->setInteger(OnboardingModel::kStepKey, onboarding::storedValue(OnboardingStep::DealValue));
    startApplication({.signedIn = false, .arguments = {}});
    ASSERT_TRUE(waitUntil([&] { return desktop->onboarding().step() == OnboardingStep::DealValue; }, 10000));
    ASSERT_TRUE(does(QStringLiteral("wait What's an average closed deal worth?")));
    ASSERT_TRUE(waitUntil([&] { return window->isActive(); }, 10000));
    clock->advance(OnboardingModel::stepSettleTime());
    const auto &model = desktop->onboarding();

    const struct {
        Closing closing;
        const char *digits;
        qint64 amount;
    } cases[] = {{Closing::Choice, "7", 7}, {Closing::Escape, "8", 8}, {Closing::ClickOutside, "9", 9}};
    for (const auto &c : cases) {
        SCOPED_TRACE(nameOf(c.closing));
        const QString currency = model.answers().currencyCode;
        ASSERT_TRUE(does(QStringLiteral("click ") + currency));
        // A currency never chosen here tells the menu open or closed.
        ASSERT_TRUE(does(QStringLiteral("wait JPY")));
        ASSERT_TRUE(closes(c.closing, [&] {
            return does(QStringLiteral("click ") + (currency == u"GBP" ? QStringLiteral("EUR") : QStringLiteral("GBP")))
                   && waitUntil([&] { return model.answers().currencyCode != currency; });
        }));
        ASSERT_TRUE(does(QStringLiteral("gone JPY")));
        ASSERT_TRUE(presses({QStringLiteral("ctrl+a"), QString::fromLatin1(c.digits)}));
        EXPECT_TRUE(waitUntil([&] { return model.answers().dealValue == c.amount; }, 5000))
            << model.answers().dealValue;
        EXPECT_EQ(model.step(), OnboardingStep::DealValue);
    }
    // Return continues.
    ASSERT_TRUE(does(QStringLiteral("click ") + model.answers().currencyCode));
    ASSERT_TRUE(does(QStringLiteral("wait JPY")));
    ASSERT_TRUE(presses({QStringLiteral("Escape")}));
    ASSERT_TRUE(does(QStringLiteral("gone JPY")));
    ASSERT_TRUE(presses({QStringLiteral("Return")}));
    EXPECT_TRUE(waitUntil([&] { return model.step() == OnboardingStep::Potential; }, 5000));
    // The move settles, as every move does before the application ends.
    clock->advance(OnboardingModel::stepSettleTime());
}

// The server repeats a held key as release and press pairs of one time, or, for a client
// that asks for detectable auto-repeat, as presses alone. Either way a held arrow moves
// the confidence step's slider one step and a held Return turns the tour one page.
TEST_F(KeyboardE2eTest, AHeldKeyActsOnceOnTheSliderAndTheTour)
{
    defaults->setInteger(OnboardingModel::kStepKey, onboarding::storedValue(OnboardingStep::Confidence));
    startApplication({.signedIn = false, .arguments = {}});
    OnboardingModel &model = desktop->onboarding();
    ASSERT_TRUE(waitUntil([&] { return model.step() == OnboardingStep::Confidence; }, 10000));
    ASSERT_TRUE(waitUntil([&] { return window->isActive(); }, 10000));
    clock->advance(OnboardingModel::stepSettleTime());

    Display *display = qtDisplay();
    ASSERT_NE(display, nullptr);
    // How the server repeats a held key to this client; true when it can.
    const auto repeatDetectably = [display](bool detectable) {
        int supported = 0;
        XkbSetDetectableAutoRepeat(display, detectable ? 1 : 0, &supported);
        XSync(display, 0);
        return supported != 0;
    };
    // Qt's connection is left as Qt made it.
    const auto restore = qScopeGuard([&] { repeatDetectably(false); });
    for (const bool detectable : {false, true}) {
        SCOPED_TRACE(detectable ? "presses alone" : "release and press pairs");
        ASSERT_TRUE(repeatDetectably(detectable));

        // One press moves the slider one step; a hold moves it as far.
        const int before = model.answers().confidence;
        ASSERT_TRUE(presses({QStringLiteral("Right")}));
        ASSERT_TRUE(waitUntil([&] { return model.answers().confidence != before; }));
        const int step = model.answers().confidence - before;
        ASSERT_GT(step, 0);
        ASSERT_TRUE(holds(QStringLiteral("Right")));
        EXPECT_EQ(model.answers().confidence, before + 2 * step);
        ASSERT_TRUE(holds(QStringLiteral("Left")));
        EXPECT_EQ(model.answers().confidence, before + step);
    }

    model.setStep(OnboardingStep::FeatureTour);
    ASSERT_TRUE(waitUntil([&] { return model.step() == OnboardingStep::FeatureTour; }));
    clock->advance(OnboardingModel::stepSettleTime());
    ASSERT_EQ(model.tourPage(), 0);
    for (const bool detectable : {false, true}) {
        SCOPED_TRACE(detectable ? "presses alone" : "release and press pairs");
        ASSERT_TRUE(repeatDetectably(detectable));
        const int page = model.tourPage();
        ASSERT_TRUE(holds(QStringLiteral("Return")));
        EXPECT_EQ(model.tourPage(), page + 1);
        clock->advance(OnboardingModel::stepSettleTime());
    }
}

// Typed text reaches a field whole: a letter typed twice running is two presses, not a
// held key, and nothing that only marks held keys takes a typed letter away.
TEST_F(KeyboardE2eTest, TextTypedIntoAFieldArrivesWhole)
{
    ASSERT_NO_FATAL_FAILURE(startApplication());
    ASSERT_TRUE(does(QStringLiteral("click Home")));
    desktop->appPanel().select(AppSection::Setups);
    desktop->appPanel().push(panel::AppRoute::setupEditor(std::nullopt, QStringLiteral("sales")));
    ASSERT_TRUE(does(QStringLiteral("click Name")));

    const QString text = QStringLiteral("aa Bookkeeping");
    ASSERT_TRUE(types(text));
    // The field's text as a screen reader reads it.
    QString typed;
    EXPECT_TRUE(waitUntil([&] {
        const QString answer = driver.ask(QStringLiteral("value Name"));
        typed = QJsonDocument::fromJson(answer.mid(3).toUtf8()).object().value(u"text").toString();
        return typed == text;
    }, 5000)) << typed.toStdString();
}
