// The application as a screen reader meets it: every page of the main panel and of
// onboarding read over AT-SPI, where every button, toggle, chip, slider, field and menu
// item that shows must have a name and tell the state its item has (enabled, checked, a
// slider's range).
#include "Cadro/onboarding/OnboardingModel.h"
#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/panel/AppRoute.h"
#include "CadroCore/onboarding/PersonalizingProgress.h"
#include "ServiceKit/DemoPractice.h"
#include "tests/e2e/DesktopE2eFixture.h"
#include "tests/support/Wait.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <chrono>

using namespace cadro;
using namespace cadro::test;
using onboarding::OnboardingModel;
using onboarding::OnboardingStep;
using panel::AppRoute;
using panel::AppSection;

namespace {

// One control as AT-SPI tells it.
struct Control {
    QString role;
    QString name;
    QStringList states;
    QRect extents;
    QJsonObject value;

    bool operator==(const Control &) const = default;

    QString where() const
    {
        return QStringLiteral("%1 \"%2\" at %3,%4").arg(role, name).arg(extents.x()).arg(extents.y());
    }
};

// The shown item of `root`'s tree that Qt describes with `control`'s name and place.
const QQuickItem *itemFor(const QQuickItem *root, const Control &control)
{
    if (!root->isVisible())
        return nullptr;
    if (QAccessibleInterface *described = QAccessible::queryAccessibleInterface(const_cast<QQuickItem *>(root))) {
        if (described->text(QAccessible::Name).simplified() == control.name && described->rect() == control.extents)
            return root;
    }
    for (const QQuickItem *child : root->childItems())
        if (const QQuickItem *found = itemFor(child, control))
            return found;
    return nullptr;
}

// What the control tells that its item does not say: empty when they agree.
QString disagreement(const Control &control, const QQuickItem &item)
{
    if (item.isEnabled() != control.states.contains(u"sensitive"))
        return QStringLiteral("enabled is %1, told %2").arg(item.isEnabled()).arg(!item.isEnabled());
    if (item.property("checkable").toBool()) {
        // A toolkit toggle draws `isOn`; any other checkable item its `checked`.
        const QVariant isOn = item.property("isOn");
        const bool drawn = isOn.isValid() ? isOn.toBool() : item.property("checked").toBool();
        if (drawn != control.states.contains(u"checked"))
            return QStringLiteral("checked is %1, told %2").arg(drawn).arg(!drawn);
    }
    if (control.role == u"slider") {
        const double minimum = control.value.value(u"minimum").toDouble();
        const double maximum = control.value.value(u"maximum").toDouble();
        if (!(maximum > minimum) || !qFuzzyCompare(maximum, item.property("to").toDouble()))
            return QStringLiteral("range told as %1 to %2").arg(minimum).arg(maximum);
    }
    return {};
}

class AccessibilityE2eTest : public DesktopE2eFixture {
protected:
    QList<Control> controls()
    {
        const QString answer = driver.ask(QStringLiteral("controls"));
        if (!AtspiDriver::isOk(answer)) {
            ADD_FAILURE() << answer.toStdString();
            return {};
        }
        QList<Control> found;
        const QJsonArray list = QJsonDocument::fromJson(answer.mid(3).toUtf8()).array();
        for (const QJsonValue &entry : list) {
            const QJsonObject o = entry.toObject();
            const QJsonArray box = o.value(u"extents").toArray();
            QStringList states;
            for (const QJsonValue &state : o.value(u"states").toArray())
                states.append(state.toString());
            found.append(Control{o.value(u"role").toString(), o.value(u"name").toString(), states,
                                 QRect(box.at(0).toInt(), box.at(1).toInt(), box.at(2).toInt(), box.at(3).toInt()),
                                 o});
        }
        return found;
    }

    // Reads every control that shows once `shown` (a name, when given) is on screen and
    // the page has settled, and fails for each that is unnamed or tells another state
    // than its item has.
    void audit(const QString &page, const QString &shown = {})
    {
        SCOPED_TRACE(page.toStdString());
        if (!shown.isEmpty()) {
            ASSERT_TRUE(does(QStringLiteral("wait ") + shown));
        }
        clock->advance(OnboardingModel::stepSettleTime());
        // A page still sliding in moves its controls, and takes no input until it is in
        // place: read until two looks agree and what they tell matches the items. A control
        // that tells a wrong state tells it on every look, and fails below.
        QList<Control> found;
        QStringList disagreements;
        const bool settled = waitUntil([&] {
            const QList<Control> now = controls();
            const bool steady = !now.isEmpty() && now == found;
            found = now;
            if (!steady)
                return false;
            disagreements.clear();
            for (const Control &control : found) {
                if (const QQuickItem *item = itemFor(window->contentItem(), control)) {
                    const QString differs = disagreement(control, *item);
                    if (!differs.isEmpty())
                        disagreements.append(control.where() + QStringLiteral(": ") + differs);
                }
            }
            return disagreements.isEmpty();
        }, 10000);
        ASSERT_FALSE(found.isEmpty());
        for (const Control &control : found)
            EXPECT_FALSE(control.name.isEmpty()) << "an unnamed " << control.where().toStdString();
        EXPECT_TRUE(settled) << disagreements.join(QLatin1Char('\n')).toStdString();
        ++audited;
    }

    // The state AT-SPI tells for the control called `name`.
    QStringList statesOf(const QString &name)
    {
        for (const Control &control : controls())
            if (control.name == name)
                return control.states;
        return {QStringLiteral("(not shown)")};
    }

    int audited = 0;
};

QJsonObject detailWithAServerVote()
{
    return QJsonObject{
        {"id", "m1"}, {"mode", "sales"}, {"title", "Acme renewal"}, {"started_at", "2025-03-04T09:00:00Z"},
        {"ended_at", "2025-03-04T09:24:00Z"}, {"duration_seconds", 1440}, {"signal_count", 1},
        {"summary", QJsonObject{{"overview", "Acme wants a pilot in April."}}},
        {"transcript", QJsonArray{}},
        {"signals", QJsonArray{QJsonObject{{"id", "s1"}, {"suggestion", "Ask what happens if April slips."},
                                           {"context", "Deadline"}, {"vote", "up"}, {"saved", false},
                                           {"created_at", "2025-03-04T09:01:10Z"}}}},
    };
}

} // namespace

TEST_F(AccessibilityE2eTest, EveryControlOfTheMainPanelIsNamedAndTellsItsState)
{
    service.setHandler("GET", "/sessions/m1",
                       [](const RecordedRequest &) { return FakeReply::json(200, detailWithAServerVote()); });
    ASSERT_NO_FATAL_FAILURE(startApplication());
    panel::AppPanelModel &appPanel = desktop->appPanel();

    ASSERT_TRUE(does(QStringLiteral("click Home")));
    audit(QStringLiteral("Home"), QStringLiteral("About the 3C scores"));

    appPanel.select(AppSection::Sessions);
    audit(QStringLiteral("Meetings"), QStringLiteral("Intro call with Acme"));

    // A meeting whose vote the service gave: drawn chosen, told checked.
    appPanel.push(AppRoute::sessionDetail(QStringLiteral("m1")));
    audit(QStringLiteral("a meeting"), QStringLiteral("Helpful"));
    EXPECT_TRUE(statesOf(QStringLiteral("Helpful")).contains(u"checked"));
    EXPECT_FALSE(statesOf(QStringLiteral("Not helpful")).contains(u"checked"));
    // Submit is drawn disabled until an answer changed, and told so.
    EXPECT_FALSE(statesOf(QStringLiteral("Submit")).contains(u"sensitive"));
    // The row menu of the list, open.
    appPanel.select(AppSection::Sessions);
    ASSERT_TRUE(does(QStringLiteral("rightclick Intro call with Acme")));
    audit(QStringLiteral("the meeting's menu"), QStringLiteral("Delete\u2026"));
    ASSERT_TRUE(presses({QStringLiteral("Escape")}));
    ASSERT_TRUE(does(QStringLiteral("gone Delete\u2026")));

    appPanel.select(AppSection::Practice);
    audit(QStringLiteral("Practice setup"), QStringLiteral("Start practice"));
    appPanel.push(AppRoute::practiceVoices());
    audit(QStringLiteral("Practice voices"), QStringLiteral("Preview voice"));
    appPanel.select(AppSection::Practice);
    appPanel.push(AppRoute::practiceScenarioEditor(std::nullopt));
    audit(QStringLiteral("the scenario editor"));

    appPanel.select(AppSection::Setups);
    audit(QStringLiteral("Templates"), QStringLiteral("New template"));
    appPanel.push(AppRoute::setupEditor(std::nullopt, QStringLiteral("sales")));
    audit(QStringLiteral("the template editor"));

    appPanel.select(AppSection::Settings);
    audit(QStringLiteral("Settings"));
    EXPECT_EQ(audited, 10);
}

// A practice call's own pages: live, then its feedback.
TEST_F(AccessibilityE2eTest, EveryControlOfAPracticeCallIsNamedAndTellsItsState)
{
    // The buyer's voice goes to a null sink.
    const QString sink = pipewire.addSink(QStringLiteral("cadro_e2e_buyer"));
    ASSERT_FALSE(sink.isEmpty()) << pipewire.lastError().toStdString();
    pipewire.setDefaultSink(sink);
    DemoPractice::install(service, clock, 16000);
    const auto feedback = QJsonObject{{"feedback", QJsonObject{{"went_well", QJsonArray{"You asked open questions."}},
                                                               {"try_next", QJsonArray{"Confirm the next step."}},
                                                               {"suggested_phrase", "Shall we book thirty minutes?"}}}};
    const auto finish = service.enqueueHeld("POST", "/practice/sessions/local-practice/finish",
                                            FakeReply::json(200, feedback));
    ASSERT_NO_FATAL_FAILURE(startApplication());

    ASSERT_TRUE(does(QStringLiteral("click Practice")));
    ASSERT_TRUE(does(QStringLiteral("click Start practice")));
    audit(QStringLiteral("a practice call"), QStringLiteral("End"));
    // End asks first; confirmed, the call ends into its feedback.
    ASSERT_TRUE(does(QStringLiteral("click End")));
    ASSERT_TRUE(does(QStringLiteral("wait End practice?")));
    ASSERT_TRUE(does(QStringLiteral("click End")));
    ASSERT_TRUE(finish->waitForArrivals(1));
    finish->release();
    audit(QStringLiteral("the practice's feedback"), QStringLiteral("Confirm the next step."));
}

TEST_F(AccessibilityE2eTest, EveryControlOfOnboardingIsNamedAndTellsItsState)
{
    startApplication({.signedIn = false, .arguments = {QString(OnboardingModel::kResetArgument)}});
    OnboardingModel &model = desktop->onboarding();
    ASSERT_TRUE(waitUntil([&] { return desktop->mode() == shell::DesktopMode::Panel; }, 10000));
    ASSERT_TRUE(does(QStringLiteral("wait Get started")));

    for (const OnboardingStep step : onboarding::allOnboardingSteps) {
        model.setStep(step);
        const int pages = step == OnboardingStep::FeatureTour ? onboarding::lastTourPage + 1 : 1;
        for (int page = 0; page < pages; ++page) {
            model.setTourPage(page);
            audit(QStringLiteral("step %1, page %2").arg(int(step)).arg(page));
        }
        // The run ends by itself and moves on, so that no wait of it is left on the clock
        // when the application ends.
        if (step == OnboardingStep::Personalizing) {
            clock->advance(std::chrono::duration_cast<LiveClock::Duration>(
                std::chrono::duration<double>(onboarding::personalizingDuration + onboarding::personalizingFinishDelay)));
            ASSERT_TRUE(waitUntil([&] { return model.step() != OnboardingStep::Personalizing; }));
            clock->advance(OnboardingModel::stepSettleTime());
        }
    }
}

// A value set over AT-SPI moves the onboarding slider's answer as a drag would.
TEST_F(AccessibilityE2eTest, TheConfidenceSliderTakesAValueFromAnAssistiveTechnology)
{
    defaults->setInteger(OnboardingModel::kStepKey, onboarding::storedValue(OnboardingStep::Confidence));
    startApplication({.signedIn = false, .arguments = {}});
    OnboardingModel &model = desktop->onboarding();
    ASSERT_TRUE(waitUntil([&] { return model.step() == OnboardingStep::Confidence; }, 10000));
    clock->advance(OnboardingModel::stepSettleTime());
    const Control slider = [&] {
        for (const Control &control : controls())
            if (control.role == u"slider")
                return control;
        return Control{};
    }();
    ASSERT_FALSE(slider.name.isEmpty());
    const double maximum = slider.value.value(u"maximum").toDouble();
    ASSERT_GT(maximum, slider.value.value(u"minimum").toDouble());
    ASSERT_TRUE(does(QStringLiteral("setvalue ") + slider.name + QStringLiteral(" >> ") + QString::number(maximum)));
    EXPECT_TRUE(waitUntil([&] { return model.answers().confidence == int(maximum); }, 5000))
        << model.answers().confidence;
}
