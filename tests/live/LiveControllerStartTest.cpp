// The checks before a live start and the start request, against the fake service.
#include "tests/live/LiveControllerFixture.h"

namespace cadro::test {
namespace {

using toolkit::Alert;

// Presses start and follows it through the checks for guests, consent and a microphone to the body
// posted to /sessions. A refusal is recognised by the alert shown and by the absence of that
// request; a guest is turned away before the microphone is even looked at. Alerts are compared
// whole with the constants here, so a changed word or button fails a test. The scripted alerts
// take their button answers from answers and their tick box from checks, which must be filled
// before start() is called.
const Alert kGuestAlert =
    Alert::question(Alert::Style::Informational, "Create an account to start",
                         "Guest accounts can't use live coaching. Sign in with a full account.", "Open Settings",
                         "Not now");
// The tick box is not part of this value; its title is recorded apart, in checkBoxTitles.
const Alert kConsentAlert = Alert::question(
    Alert::Style::Informational, "Before you start",
    "Make sure your use of CADRO complies with applicable privacy and recording laws. Depending on your location, you "
    "may need to inform or get consent from other participants.",
    "Start meeting", "Cancel");
// No capture source: what is wrong and where to fix it; the way there only where it exists.
const char *const kNoMicrophone = "No microphone found";
const char *const kConnectOne = "CADRO can't hear you on the call. Connect or enable a microphone in your desktop's "
                                "sound settings, then start again.";
const Alert kMicrophoneAlert =
    Alert::question(Alert::Style::Informational, kNoMicrophone, kConnectOne, "Open Settings", "Cancel");
// Shown when canOpenSoundSettings() is false: the same words, with no choice to offer.
const Alert kMicrophoneNotice = Alert::notice(kNoMicrophone, kConnectOne);

// The name is built from the id, which lets a test work out the expected liveSetupName() from the
// id alone.
QJsonObject setupJson(const QString &id, const QString &mode, const QJsonArray &goals, const QString &context)
{
    return {{"id", id}, {"name", "Template " + id}, {"mode", mode}, {"goals", goals}, {"context", context}};
}

class LiveStartTest : public LiveControllerTest {
public:
    void SetUp() override
    {
        // The base goes first because it creates the defaults written to below.
        LiveControllerTest::SetUp();
        // The consent is given for good unless a test asks for the alert.
        defaults->setBoolean(LiveController::kConsentKey, true);
    }

    // Presses start and waits until the start has run its course.
    void start()
    {
        // Queued even for a start that will be refused; the tests count the requests made, not the
        // replies waiting.
        service.enqueue("POST", "/sessions", FakeReply::json(200, QJsonObject{{"id", "s1"}, {"ws_token", "tok"}}));
        controller->startMeeting();
        // The start is pending as soon as startMeeting() returns, so call this only in a phase
        // that allows a start; a refusal by phase never sets starting().
        EXPECT_TRUE(controller->starting());
        // The flag falls after a refusal as well as after a session was asked for, so both kinds
        // of test can wait on it.
        ASSERT_TRUE(waitUntil([&] { return !controller->starting(); }));
        settle();
    }
    int sessionsCreated() const { return service.requestCount("POST", "/sessions"); }
    QJsonObject createBody() const
    {
        const auto created = service.requests("POST", "/sessions");
        // Without a request the body is an empty object, so the lookups read as empty values and
        // the comparisons fail plainly.
        return created.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(created.last().body).object();
    }
};

TEST_F(LiveStartTest, GuestsAreRefusedAndMayOpenSettings)
{
    build();
    signIn(/*guest=*/true);
    // The order matters: settingsOpened is not reset between rounds, so declining must come first
    // to see 0 and then 1.
    for (const bool openSettings : {false, true}) {
        alerts->answers = {openSettings};
        start();
        EXPECT_EQ(alerts->shown.takeLast(), kGuestAlert);
        EXPECT_EQ(settingsOpened, openSettings ? 1 : 0);
        EXPECT_EQ(sessionsCreated(), 0);
        EXPECT_EQ(phase(), Kind::Idle);
        // The refusal comes before the microphone check.
        EXPECT_EQ(microphone->checks, 0);
    }
}

TEST_F(LiveStartTest, ConsentMatrix)
{
    // A start goes through when consent is stored or confirmed. "writes" is the stored value
    // afterwards, so it is true for "already given" too; ticking the box counts only together with
    // confirming.
    const struct {
        const char *name;
        bool stored;
        bool ticked;
        bool confirmed;
        bool shown;
        bool starts;
        bool writes;
    } cases[] = {
        {"already given", true, false, false, false, true, true},
        {"confirmed", false, false, true, true, true, false},
        {"cancelled", false, false, false, true, false, false},
        {"confirmed for good", false, true, true, true, true, true},
        {"ticked but cancelled", false, true, false, true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        willStart = 0;
        // A new preferences file for each case, or the consent given for good in one row would
        // silence the alert in the next.
        defaults = std::make_unique<UserDefaults>(dir.filePath(QUuid::createUuid().toString() + ".json"));
        if (c.stored)
            defaults->setBoolean(LiveController::kConsentKey, true);
        build();
        signIn();
        alerts->shown.clear();
        alerts->checkBoxTitles.clear();
        alerts->answers = {c.confirmed};
        alerts->checks = {c.ticked};
        start();
        EXPECT_EQ(alerts->shown, c.shown ? QList<Alert>{kConsentAlert} : QList<Alert>{});
        EXPECT_EQ(alerts->checkBoxTitles, c.shown ? QStringList{"Don't show this again"} : QStringList{});
        EXPECT_EQ(sessionsCreated(), c.starts ? 1 : 0);
        // A key that was never written reads as no consent.
        EXPECT_EQ(defaults->boolean(LiveController::kConsentKey).value_or(false), c.writes);
        // The hook runs only for a start that passes the checks.
        EXPECT_EQ(willStart, c.starts ? 1 : 0);
        // Cancelling leaves the next start to ask again; a stored consent never asks.
        if (c.starts)
            QCoro::waitFor(session().cancel());
        // The same order as in TearDown: the network comes to rest, then the controller goes, then
        // the events left over are delivered.
        waitForNetworkIdle(network);
        controller.reset();
        drainEvents();
        service.clearRequests();
    }
}

TEST_F(LiveStartTest, MicrophoneMatrix)
{
    // The third row answers "open" although the notice offers no such choice, and the settings
    // must still stay closed.
    const struct {
        const char *name;
        bool available;
        bool settingsExist;
        bool openChosen;
        std::optional<Alert> alert;
        int settingsOpened;
        bool starts;
    } cases[] = {
        {"missing, settings opened", false, true, true, kMicrophoneAlert, 1, false},
        {"missing, cancelled", false, true, false, kMicrophoneAlert, 0, false},
        {"missing, no settings to open", false, false, true, kMicrophoneNotice, 0, false},
        {"present", true, true, false, std::nullopt, 0, true},
    };
    // One controller serves all rows, so availability has to be asked at each start and not
    // remembered.
    build();
    signIn();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        microphone->available = c.available;
        microphone->settingsExist = c.settingsExist;
        microphone->settingsOpened = 0;
        alerts->shown.clear();
        alerts->answers = {c.openChosen};
        start();
        EXPECT_EQ(alerts->shown, c.alert ? QList<Alert>{*c.alert} : QList<Alert>{});
        EXPECT_EQ(microphone->settingsOpened, c.settingsOpened);
        EXPECT_EQ(sessionsCreated(), c.starts ? 1 : 0);
        // The refused rows can expect Idle only because the row that starts comes last; cancelling
        // it leaves the session at Cancelled.
        EXPECT_EQ(phase(), c.starts ? Kind::Connecting : Kind::Idle);
        if (c.starts)
            QCoro::waitFor(session().cancel());
        // Sessions are counted per row.
        service.clearRequests();
    }
}

TEST_F(LiveStartTest, RequestFollowsLanguageStyleAndTemplate)
{
    // Entries without "enabled" count as offered: "de-DE" can be chosen below, while "fr-FR" is
    // explicitly off.
    const QJsonObject catalogue{
        {"languages", QJsonArray{QJsonObject{{"id", "auto"}}, QJsonObject{{"id", "de-DE"}},
                                 QJsonObject{{"id", "fr-FR"}, {"enabled", false}}}},
        {"suggestion_styles", QJsonArray{QJsonObject{{"id", "direct"}}}}};
    // The contexts cover outer white space to be trimmed, a cold call with a goal to insert, one
    // that already has a "Goal:" line, and one without goals.
    const QJsonArray templates{
        setupJson("sales-1", "sales", {"Close"}, "  Brief for sales \n"),
        setupJson("cold-goal", "coldcalling", {"Book a demo", "Qualify"}, "Prospect: Ann\nCompany: Acme\nCall notes"),
        setupJson("cold-has-goal", "coldcalling", {"Book a demo"}, "Goal: Learn budget\nMore"),
        setupJson("cold-none", "coldcalling", {}, "  Prospect: Bo\n"),
    };
    const struct {
        const char *name;
        bool catalogue;
        QString mode;
        QString language;
        QString tone;
        QString setup;
        // Expected.
        QString sentLanguage;
        // True when language_mode is sent as "auto". That happens for "auto" itself and for a
        // language that is not on offer, and "en-US" then goes along as the language.
        bool sentAuto;
        QString style;
        // Empty means the key is absent from the settings. For "cold-goal" the first goal is
        // inserted as "Goal: Book a demo" after the company line and before "Call notes";
        // "Qualify" travels only in the goals. A context that has a goal line keeps it and gets no
        // second one.
        std::optional<QString> notes;
        QJsonArray goals;
    } cases[] = {
        {"auto", true, "sales", "auto", "direct", "", "en-US", true, "direct", std::nullopt, {}},
        {"offered language", true, "sales", "de-DE", "direct", "", "de-DE", false, "direct", std::nullopt, {}},
        {"disabled language", true, "sales", "fr-FR", "direct", "", "en-US", true, "direct", std::nullopt, {}},
        {"language before the catalogue", false, "sales", "de-DE", "balanced", "", "en-US", true, "balanced",
         std::nullopt, {}},
        {"stand-in style without catalogue", false, "sales", "auto", "confident", "", "en-US", true, "confident",
         std::nullopt, {}},
        {"style not offered", true, "sales", "auto", "confident", "", "en-US", true, "balanced", std::nullopt, {}},
        {"sales template", true, "sales", "auto", "direct", "sales-1", "en-US", true, "direct",
         QString("Brief for sales"), {"Close"}},
        {"cold call, goal from the goals", true, "coldcalling", "auto", "direct", "cold-goal", "en-US", true,
         "direct", QString("Prospect: Ann\nCompany: Acme\nGoal: Book a demo\nCall notes"),
         {"Book a demo", "Qualify"}},
        {"cold call, goal in the context", true, "coldcalling", "auto", "direct", "cold-has-goal", "en-US", true,
         "direct", QString("Goal: Learn budget\nMore"), {"Book a demo"}},
        {"cold call without goals", true, "coldcalling", "auto", "direct", "cold-none", "en-US", true, "direct",
         QString("Prospect: Bo"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        build();
        signIn();
        if (c.catalogue) {
            service.enqueue("GET", "/setup-options", FakeReply::json(200, catalogue));
            service.enqueue("GET", "/saved-setups", FakeReply::json(200, templates));
            QCoro::waitFor(controller->loadSetups());
        }
        // The mode comes before the template, since selectSetup() stores its choice under the
        // current mode.
        controller->setMode(c.mode);
        controller->setLanguageID(c.language);
        controller->setToneID(c.tone);
        // Rows without a template must stand before those with one. All rows share one preferences
        // file, so an earlier "sales-1" would be restored by the next build().
        if (!c.setup.isEmpty())
            controller->selectSetup(std::optional<QString>(c.setup));
        service.clearRequests();
        // One template more than before, so the size checked at the end, five instead of four,
        // proves that the list was fetched again.
        QJsonArray reloaded = templates;
        reloaded.append(setupJson("new", "sales", {}, ""));
        service.enqueue("GET", "/saved-setups", FakeReply::json(200, reloaded));
        start();

        const QJsonObject body = createBody();
        const QJsonObject settings = body.value("settings").toObject();
        EXPECT_EQ(body.value("mode").toString(), c.mode);
        EXPECT_EQ(settings.value("language").toString(), c.sentLanguage);
        // A missing language_mode also reads as an empty string here.
        EXPECT_EQ(settings.value("language_mode").toString(), c.sentAuto ? "auto" : "");
        EXPECT_EQ(settings.value("suggestion_style").toString(), c.style);
        // Asking contains() first tells absent notes from empty ones, which toString() alone would
        // not.
        EXPECT_EQ(settings.contains("notes") ? std::optional(settings.value("notes").toString()) : std::nullopt,
                  c.notes);
        EXPECT_EQ(settings.value("goals").toArray(), c.goals);
        // Using a template is reported once, under its id. No reply is queued for this request,
        // and the start goes through all the same.
        EXPECT_EQ(service.requestCount("POST", "/saved-setups/" + c.setup + "/use"), c.setup.isEmpty() ? 0 : 1);
        EXPECT_EQ(controller->liveMode(), c.mode);
        EXPECT_EQ(controller->liveSetupName(), c.setup.isEmpty() ? QString() : "Template " + c.setup);
        EXPECT_EQ(willStart, 1);
        // The templates are reloaded once the session has been asked to start.
        EXPECT_EQ(controller->setups().size(), reloaded.size());

        QCoro::waitFor(session().cancel());
        waitForNetworkIdle(network);
        controller.reset();
        drainEvents();
        // The counter outlives the controller, so it is set back for the next row.
        willStart = 0;
    }
}

TEST_F(LiveStartTest, OnlyOneStartAtATimeAndNoneWhileUnderWay)
{
    build();
    signIn();
    service.enqueue("POST", "/sessions", FakeReply::json(200, QJsonObject{{"id", "s1"}, {"ws_token", "tok"}}));
    controller->startMeeting();
    // The second press falls while the first is still pending and is dropped; one session reply is
    // therefore enough.
    controller->startMeeting();
    ASSERT_TRUE(waitUntil([&] { return !controller->starting(); }));
    settle();
    EXPECT_EQ(sessionsCreated(), 1);
    EXPECT_EQ(phase(), Kind::Connecting);

    // Connecting and live refuse a start; it is not even pending.
    controller->startMeeting();
    // The phase is checked at once, so no waiting is needed before this line.
    EXPECT_FALSE(controller->starting());
    socket().serverSends(R"({"type":"status","status":"listening"})");
    ASSERT_TRUE(waitUntil([&] { return phase() == Kind::Live; }));
    controller->startMeeting();
    EXPECT_FALSE(controller->starting());

    // A failed session may start over.
    socket().serverEnds(LiveSocketFailure::transport("gone"));
    ASSERT_TRUE(waitUntil([&] { return phase() == Kind::Failed; }));
    // Drops the first session's request, so the count below is that of the restart.
    service.clearRequests();
    start();
    EXPECT_EQ(sessionsCreated(), 1);

    // Ending refuses a start too.
    socket().serverSends(R"({"type":"status","status":"listening"})");
    // socket() gives the last socket made, so the status reached the restarted session and not the
    // failed one.
    ASSERT_TRUE(waitUntil([&] { return phase() == Kind::Live; }));
    // With something said and 31 s on the clock, end() leads to Ending, the phase wanted here.
    worthKeeping();
    session().end();
    ASSERT_TRUE(waitUntil([&] { return phase() == Kind::Ending; }));
    controller->startMeeting();
    EXPECT_FALSE(controller->starting());
}

TEST_F(LiveStartTest, ResetForSessionClearsTheViewStateButNotDismissed)
{
    build();
    signIn();
    live();
    // Leaves "b" as the dropped card and "a" as a suggestion already seen.
    suggestAll({"a", "b"});
    controller->togglePin("a");
    controller->setTab(LiveController::Tab::Summary);
    QCoro::waitFor(session().cancel());
    // Leaving live already clears the card and its label; the pin and the tab are left for the
    // next start to reset.
    settle();
    // Set by hand, since the manual clock is not moved on to the point where a cancelled session
    // is put away.
    controller->setDismissed(true);

    start();
    EXPECT_EQ(controller->pinnedIDs(), QStringList());
    EXPECT_EQ(controller->tab(), LiveController::Tab::Suggestions);
    EXPECT_EQ(controller->dropID(), QString());
    EXPECT_EQ(controller->flashLabel(), QString());
    // Connecting brings the bar's live state back.
    EXPECT_FALSE(controller->dismissed());
    // The same ids in the new session drop again.
    socket().serverSends(R"({"type":"status","status":"listening"})");
    ASSERT_TRUE(waitUntil([&] { return phase() == Kind::Live; }));
    suggestAll({"a"});
    // Had "a" still counted as seen from the first session, it would not drop here.
    EXPECT_EQ(controller->dropID(), "a");
    QCoro::waitFor(session().cancel());
}

} // namespace
} // namespace cadro::test
