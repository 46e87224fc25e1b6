// The overlay's presenters notify honestly: each input of the desktop controller, changed
// in turn, fires the NOTIFY signals of exactly the properties it changes, in every
// presenter at once; an input that moves nothing they show fires nothing.
#include "Cadro/overlay/BarMenuPresenter.h"
#include "Cadro/overlay/BarPresenter.h"
#include "Cadro/overlay/DesktopOverlayPresenter.h"
#include "Cadro/overlay/IdleBarPresenter.h"
#include "Cadro/overlay/SetupPickerPresenter.h"
#include "tests/overlay/OverlayFixture.h"
#include "tests/support/NotifySpy.h"

#include <functional>

using namespace cadro;
using namespace cadro::test;
using namespace std::chrono_literals;

namespace {

// Attaches all five presenters to one controller and records their NOTIFY signals under a prefix
// each, so that a test can compare what a single change fired across the whole overlay.
class OverlayNotifyTest : public OverlayTest {
public:
    void SetUp() override
    {
        OverlayTest::SetUp();
        build();
        // The common starting point is signed out with the bar showing; a test that needs a
        // signed-in user restores again and accounts for the signals this fires.
        restore(false);
        desktop->setMode(DesktopMode::Bar);
        desktop->setPanelContent(PanelContent::App);
        for (overlay::DesktopPresenter *presenter : presenters())
            presenter->setDesktop(desktop.get());
        // The spies are made after the presenters have taken the controller, so the signals of
        // attaching are not counted against the first change.
        spies.emplace_back(&bar, "bar.");
        spies.emplace_back(&menu, "menu.");
        spies.emplace_back(&root, "root.");
        spies.emplace_back(&idle, "idle.");
        spies.emplace_back(&picker, "picker.");
    }
    void TearDown() override
    {
        // The presenters and spies are members that live past this call, so each presenter drops
        // the controller before the base fixture tears down.
        for (overlay::DesktopPresenter *presenter : presenters())
            presenter->setDesktop(nullptr);
        OverlayTest::TearDown();
    }

    std::vector<overlay::DesktopPresenter *> presenters() { return {&bar, &menu, &root, &idle, &picker}; }

    // Collects what every spy has recorded since the last call and leaves them empty, so each call
    // covers just the change before it. The names are sorted, so expected lists must be
    // alphabetical, and the order in which presenters emit does not matter.
    QStringList fired()
    {
        QStringList names;
        for (NotifySpy &spy : spies)
            names.append(spy.take());
        names.sort();
        return names;
    }

    overlay::BarPresenter bar;
    overlay::BarMenuPresenter menu;
    overlay::DesktopOverlayPresenter root;
    overlay::IdleBarPresenter idle;
    overlay::SetupPickerPresenter picker;
    std::vector<NotifySpy> spies;
};

// One step of a sequence: `change` gets the fixture as its argument, and `fired` holds the
// prefixed names in alphabetical order, as fired() returns them.
struct Case {
    const char *name;
    std::function<void(OverlayNotifyTest &)> change;
    QStringList fired;
};

// The rows build on each other: each starts from the state the one before it left, so moving or
// removing a row changes what later rows fire.
TEST_F(OverlayNotifyTest, EachInputNotifiesExactlyWhatItChanges)
{
    using live::LiveController;
    // The pulse needs both a hint and a bar that is not centred: setting the hint while centred
    // fires nothing for it, and ending the centring then does. In the same way practice going from
    // starting to live fires nothing, because it was already busy.
    const Case cases[] = {
        // Signed out, on the first page of set-up, the bar at its place.
        {"theme", [](auto &t) { t.desktop->setBarTheme(shell::BarTheme::Light); }, {"root.dark"}},
        {"centred", [](auto &t) { t.desktop->setBarCentred(true); }, {"root.isCentred"}},
        {"hint while centred", [](auto &t) { t.desktop->setBarHint(BarHint::FinishLater); },
         {"root.coachDetail", "root.showsCoachMark"}},
        {"settled: the ring pulses", [](auto &t) { t.desktop->setBarCentred(false); },
         {"bar.pulseVisible", "root.isCentred"}},
        {"set-up started: the words name Continue",
         [](auto &t) {
             // Leaving the first page changes the coach mark's words as well as the progress; the
             // step to Challenges after it moves only the progress, since set-up already counts as
             // started.
             t.desktop->onboarding().setStep(Step::Role);
             t.settle();
         },
         {"bar.content", "bar.percentText", "bar.progress", "root.coachDetail"}},
        {"the next page", [](auto &t) {
             t.desktop->onboarding().setStep(Step::Challenges);
             t.settle();
         },
         {"bar.percentText", "bar.progress"}},
        {"no hint", [](auto &t) { t.desktop->setBarHint(std::nullopt); },
         {"bar.pulseVisible", "root.coachDetail", "root.showsCoachMark"}},
        // Followed, but nothing shown depends on it while the bar shows.
        {"preview without a row over the bar", [](auto &t) { t.desktop->setPreviewsSuggestionOpacity(true); }, {}},
        {"the row's frame", [](auto &t) { t.desktop->setOpacityRowFrame(QRectF(10, 20, 300, 40)); },
         {"root.previewRowFrame", "root.showsPreviewRow"}},
        {"onboarding opens",
         [](auto &t) {
             // Content and mode are changed in one step, so the expected list is the sum of both;
             // root.isCentred is among them because the panel and the bar are placed differently.
             t.desktop->setPanelContent(PanelContent::Onboarding);
             t.desktop->setMode(DesktopMode::Panel);
         },
         {"root.face", "root.isCentred", "root.showsDropdowns"}},
        {"main panel", [](auto &t) { t.desktop->setPanelContent(PanelContent::App); },
         {"root.face", "root.isCentred", "root.showsSampleCard"}},
        {"set-up finished", [](auto &t) { t.desktop->onboarding().markFinished(); },
         {"bar.content", "menu.setupTitle", "root.headerTitle"}},
        {"update required", [](auto &t) { t.requireUpdate(); }, {"root.inputBlocked"}},
        {"practice starting",
         [](auto &t) { t.practicePhase(PracticePhase::starting()); },
         {"idle.practiceBusy", "idle.startEnabled", "idle.startToolTip"}},
        {"practice live: still busy", [](auto &t) { t.practicePhase(PracticePhase::live()); }, {}},
        {"practice over", [](auto &t) { t.practicePhase(PracticePhase::idle()); },
         {"idle.practiceBusy", "idle.startEnabled", "idle.startToolTip"}},
    };
    expectEachFires(*this, cases, [this] { return fired(); });
}

// Runs the signed-in inputs as one sequence, from loading the catalogue through a meeting to a
// profile edit; the meeting rows in particular need the connection opened by the row before them.
TEST_F(OverlayNotifyTest, SignedInInputsNotifyExactlyWhatTheyChange)
{
    restore(true);
    // Throws away the signals of signing in, which have a test of their own, so that the first row
    // starts clean.
    fired();
    // Kept as a local because the first row's lambda captures it by reference; "en-US" and "warm"
    // are the ids that later rows choose.
    const QJsonObject catalogue{{"languages", QJsonArray{option("en-US", "English")}},
                                {"suggestion_styles", QJsonArray{option("warm", "Warm")}}};
    const Case cases[] = {
        {"setups load", [&](auto &t) { t.loadSetups(catalogue, {setup("s1", "sales", "Discovery", 3)}); },
         {"picker.languages", "picker.templates", "picker.tones"}},
        {"a template", [](auto &t) { t.desktop->live().selectSetup(std::optional<QString>("s1")); },
         {"picker.buttonSymbol", "picker.buttonText", "picker.editText", "picker.hasCurrentSetup",
          "picker.noTemplateChecked", "picker.templates"}},
        {"the other mode", [](auto &t) { t.desktop->live().setMode("coldcalling"); },
         {"picker.buttonSymbol", "picker.buttonText", "picker.editText", "picker.hasCurrentSetup", "picker.mode",
          "picker.noTemplateChecked", "picker.templates"}},
        {"a tone", [](auto &t) { t.desktop->live().setToneID("warm"); }, {"picker.toneTitle", "picker.tones"}},
        {"a language", [](auto &t) { t.desktop->live().setLanguageID("en-US"); },
         {"picker.languageTitle", "picker.languages"}},
        {"connecting", [](auto &t) { t.liveConnecting(); },
         {"bar.barPhase", "bar.content", "menu.showsEndSession", "menu.signOutEnabled"}},
        {"live", [](auto &t) {
             // The newest socket is the one the connecting row opened; the status message on it is
             // what turns the meeting live.
             t.sockets->made.back()->serverSends(R"({"type":"status","status":"listening"})");
             // A failed ASSERT inside a lambda leaves only the lambda, so the remaining rows still
             // run after it.
             ASSERT_TRUE(waitUntil([&] { return t.livePhase() == LivePhase::Kind::Live; }));
         },
         {"bar.barPhase", "root.meetingLive"}},
        {"cancelled", [](auto &t) {
             // waitFor runs the event loop until the cancelling coroutine has ended, and settle()
             // then lets what follows from it reach the presenters before the signals are taken.
             QCoro::waitFor(t.desktop->live().session().cancel());
             t.settle();
         },
         {"bar.barPhase", "menu.showsEndSession", "menu.signOutEnabled", "root.meetingLive"}},
        {"put away", [](auto &t) {
             // A cancelled session stays on the bar until the clock moves on, so the time is
             // advanced by hand and the test waits for the dismissal itself.
             t.clock->advance(2s);
             ASSERT_TRUE(waitUntil([&] { return t.desktop->live().dismissed(); }));
         },
         {"bar.barPhase", "bar.content"}},
        {"a profile edit", [](auto &t) {
             t.desktop->editProfile(std::nullopt);
             t.settleOnboarding();
         },
         {"bar.percentText", "bar.progress", "root.face", "root.headerCloseToolTip", "root.headerTitle",
          "root.isCentred", "root.showsDropdowns"}},
        // Back to Settings in the main panel.
        {"the edit ends", [](auto &t) {
             // Unlike the row before, this does not fire root.showsDropdowns: the panel stays open
             // and only its content changes.
             t.desktop->endProfileEdit(true);
             t.settleOnboarding();
         },
         {"bar.percentText", "bar.progress", "root.face", "root.headerCloseToolTip", "root.headerTitle",
          "root.isCentred"}},
    };
    expectEachFires(*this, cases, [this] { return fired(); });
}

// Signing out must fire the same four names as signing in, as each of these properties goes back
// to its earlier value.
TEST_F(OverlayNotifyTest, SigningInAndOutNotifiesTheMenuAndTheBar)
{
    // The user's address is confirmed: no resend row either way.
    restore(true);
    EXPECT_EQ(fired(), (QStringList{"bar.content", "menu.email", "menu.signOutEnabled", "menu.signedIn"}));
    desktop->signOut();
    // Waits for the controller to count as signed out, then settles, so that no late signal is
    // missed by the comparison below.
    ASSERT_TRUE(waitUntil([&] { return !desktop->isSignedIn(); }));
    settle();
    EXPECT_EQ(fired(), (QStringList{"bar.content", "menu.email", "menu.signOutEnabled", "menu.signedIn"}));
}

// Uses a presenter of its own with an unprefixed spy, because the fixture's presenters already
// hold the controller.
TEST_F(OverlayNotifyTest, TakingAndDroppingTheControllerNotifiesWhatDiffers)
{
    overlay::DesktopOverlayPresenter fresh;
    NotifySpy spy(&fresh);
    // The light theme is set before attaching so that `dark` differs between having a controller
    // and having none; it must then fire on the way in and on the way out.
    desktop->setBarTheme(shell::BarTheme::Light);
    fresh.setDesktop(desktop.get());
    // With no controller the bar face is dark and nothing else differs from the bar at its place.
    EXPECT_EQ(spy.take(), (QStringList{"desktop", "showsDropdowns", "dark"}));
    fresh.setDesktop(desktop.get());
    // Setting the controller it already has must fire nothing, not even `desktop`.
    EXPECT_EQ(spy.take(), QStringList());
    fresh.setDesktop(nullptr);
    // These names are compared in the order the spy gives them, without the sorting that fired()
    // does.
    EXPECT_EQ(spy.take(), (QStringList{"desktop", "showsDropdowns", "dark"}));
}

} // namespace
