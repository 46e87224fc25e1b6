// What the live bar, the suggestion cards and the live panel show, derived without a
// display: the rules as tables, then the presenters over a running session.
#include "Cadro/live/CardText.h"
#include "Cadro/live/DropCountdown.h"
#include "Cadro/live/LiveBarPresenter.h"
#include "Cadro/live/LiveFormat.h"
#include "Cadro/live/LivePanelPresenter.h"
#include "Cadro/live/PanelSuggestionModel.h"
#include "tests/live/LiveControllerFixture.h"
#include "tests/support/NotifySpy.h"

#include <QAbstractItemModelTester>

#include <functional>

namespace cadro::test {
namespace {

using namespace std::chrono_literals;
using live::CardText;
using live::DropCountdown;
using live::LiveBarPresenter;
using live::LiveFormat;
using live::LivePanelPresenter;
using live::PanelSuggestionModel;
using Row = LiveBarPresenter::Row;

// Hours appear from 3600 seconds on, without padding and without an upper bound, while minutes and
// seconds keep two digits: 3661 is 1 hour, 1 minute and 1 second, hence "1:01:01". Negative times
// show as "00:00".
TEST(LiveFormat, ClockTexts)
{
    const std::pair<qint64, const char *> cases[] = {
        {-5, "00:00"},     {0, "00:00"},       {59, "00:59"},       {60, "01:00"},         {3599, "59:59"},
        {3600, "1:00:00"}, {3661, "1:01:01"}, {36000, "10:00:00"}, {360000, "100:00:00"},
    };
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(LiveFormat::formatElapsed(seconds), text) << seconds;
    // Fractions are dropped, never rounded.
    EXPECT_EQ(LiveFormat::elapsedText(59.9), "00:59");
    EXPECT_EQ(LiveFormat::elapsedText(60.0), "01:00");
    EXPECT_EQ(LiveFormat::elapsedText(-0.5), "00:00");
    // NaN has no integer value to convert to, so it needs an answer of its own; it reads as zero.
    EXPECT_EQ(LiveFormat::elapsedText(std::nan("")), "00:00");
    // Offsets are in milliseconds and lose their fraction as well: 1999 ms is still the first
    // second.
    EXPECT_EQ(LiveFormat::offsetText(1999), "00:01");
    EXPECT_EQ(LiveFormat::offsetText(59'999), "00:59");
    EXPECT_EQ(LiveFormat::offsetText(3'600'000), "1:00:00");
}

// The two flags matter in different phases. Dismissing hides the bar in the three phases where the
// session is over, and leaves a running one visible; a pending confirmation changes the row in
// Live alone.
TEST(LiveBarRules, RowPerPhase)
{
    const SessionEndResult result{};
    const struct {
        LivePhase phase;
        Row shown;          // neither dismissed nor confirming
        Row dismissed;      // put away
        Row confirming;     // end confirmation pending
    } cases[] = {
        {LivePhase::idle(), Row::None, Row::None, Row::None},
        {LivePhase::connecting(), Row::Connecting, Row::Connecting, Row::Connecting},
        {LivePhase::live(), Row::Working, Row::Working, Row::ConfirmEnd},
        {LivePhase::ending(), Row::Ending, Row::Ending, Row::Ending},
        {LivePhase::complete(result), Row::Complete, Row::None, Row::Complete},
        {LivePhase::cancelled(), Row::Cancelled, Row::None, Row::Cancelled},
        {LivePhase::failed(LiveFailure::connection()), Row::Failed, Row::None, Row::Failed},
    };
    for (const auto &c : cases) {
        // Names the phase in a failure message, which the three comparisons below would otherwise
        // not tell.
        SCOPED_TRACE(int(c.phase.kind()));
        EXPECT_EQ(LiveBarPresenter::rowFor(c.phase, false, false), c.shown);
        EXPECT_EQ(LiveBarPresenter::rowFor(c.phase, true, false), c.dismissed);
        EXPECT_EQ(LiveBarPresenter::rowFor(c.phase, false, true), c.confirming);
    }
}

TEST(LiveBarRules, ModeTitleStatusCompletionAndFailureTexts)
{
    using Kind = LivePhase::Kind;
    // The last two arguments are two modes that may differ: Live shows the second of them,
    // Complete and Idle the first.
    EXPECT_EQ(LiveBarPresenter::modeTitleFor(Kind::Live, "sales", "coldcalling"), "Cold call");
    EXPECT_EQ(LiveBarPresenter::modeTitleFor(Kind::Complete, "sales", "coldcalling"), "Sales");
    EXPECT_EQ(LiveBarPresenter::modeTitleFor(Kind::Idle, "coldcalling", "sales"), "Cold call");
    EXPECT_EQ(LiveBarPresenter::modeTitleFor(Kind::Connecting, "sales", "demo"), "Sales");

    // Fills in the tag alone; the status texts checked here depend on no other field being set.
    const auto language = [](const QString &tag) {
        LanguageState state;
        state.language = tag;
        return std::optional(state);
    };
    EXPECT_EQ(LiveBarPresenter::statusTextFor(false, std::nullopt), "Live");
    // Parts are joined by a dot, and a part with nothing to say is left out with its separator.
    // The language shrinks to the first non-empty piece of its tag in capitals: "-pt-BR" gives PT,
    // while "--" has no such piece and adds nothing.
    EXPECT_EQ(LiveBarPresenter::statusTextFor(true, language("en-US")), "Live · AI active · EN");
    EXPECT_EQ(LiveBarPresenter::statusTextFor(false, language("--")), "Live");
    EXPECT_EQ(LiveBarPresenter::statusTextFor(false, language("-pt-BR")), "Live · PT");

    // Rounds to the nearest minute with halves going up, and never below 1: 89 s is 1.48 minutes
    // and gives 1, 90 s is 1.5 and gives 2, 149 s is 2.48 and gives 2.
    const std::pair<qint64, const char *> durations[] = {
        {-10, "1"}, {0, "1"}, {29, "1"}, {89, "1"}, {90, "2"}, {149, "2"}, {150, "3"}, {3600, "60"},
    };
    for (const auto &[seconds, minutes] : durations)
        EXPECT_EQ(LiveBarPresenter::completionTextFor(seconds), QStringLiteral("Session complete · %1 min").arg(minutes))
            << seconds;

    // While the end call runs, once it is done, once it has given up.
    using Call = LiveBarPresenter::CallRecord;
    // Start and end failures keep their own message whatever became of the call; the other kinds
    // get the outcome appended once it is known. A capture failure without a message falls back to
    // a fixed text. Neither the status code of a rejection nor the reason of a close reaches the
    // user.
    const struct {
        LiveFailure failure;
        const char *pending;
        const char *saved;
        const char *unsaved;
    } failures[] = {
        {LiveFailure::start("Plan limit reached"), "Plan limit reached", "Plan limit reached", "Plan limit reached"},
        {LiveFailure::end("Retry session end."), "Retry session end.", "Retry session end.", "Retry session end."},
        {LiveFailure::capture(""), "Audio capture stopped", "Audio capture stopped · your call was saved",
         "Audio capture stopped · your call couldn't be saved"},
        {LiveFailure::capture("Mic gone"), "Mic gone", "Mic gone · your call was saved",
         "Mic gone · your call couldn't be saved"},
        {LiveFailure::connection(), "Connection lost.", "Connection lost. · your call was saved",
         "Connection lost. · your call couldn't be saved"},
        {LiveFailure::rejected(403), "CADRO couldn't start live coaching for this session.",
         "CADRO couldn't start live coaching for this session. · your call was saved",
         "CADRO couldn't start live coaching for this session. · your call couldn't be saved"},
        {LiveFailure::closed(4001, "bye"), "Connection lost.", "Connection lost. · your call was saved",
         "Connection lost. · your call couldn't be saved"},
    };
    for (const auto &f : failures) {
        EXPECT_EQ(LiveBarPresenter::failureTextFor(f.failure, Call::Pending), f.pending);
        EXPECT_EQ(LiveBarPresenter::failureTextFor(f.failure, Call::Saved), f.saved);
        EXPECT_EQ(LiveBarPresenter::failureTextFor(f.failure, Call::Unsaved), f.unsaved);
    }
}

// The wording variant puts its text in curly quotes and hides the context, the action variant
// shows the plain suggestion with its context and ignores any wording.
TEST(CardTexts, PerVariant)
{
    const auto make = [](LiveSignal::DisplayVariant variant, QString suggestion, QString wording, QString context) {
        LiveSignal s;
        s.displayVariant = variant;
        s.suggestion = std::move(suggestion);
        s.suggestedWording = std::move(wording);
        s.context = std::move(context);
        // 61.5 seconds, which every case must show as 01:01, the half second dropped.
        s.offsetMs = 61'500;
        return s;
    };
    using V = LiveSignal::DisplayVariant;
    // An empty wording falls back to the suggestion, but a wording of one space counts as text and
    // is quoted as it is.
    const struct {
        LiveSignal signal;
        const char *label;
        QString body;
        QString context;
    } cases[] = {
        {make(V::Wording, "Ask", "Would Tuesday work?", "ctx"), "SAY THIS", "\u201CWould Tuesday work?\u201D", ""},
        {make(V::Wording, "Ask", "", "ctx"), "SAY THIS", "\u201C" "Ask\u201D", ""},
        {make(V::Wording, "Ask", " ", ""), "SAY THIS", "\u201C \u201D", ""},
        {make(V::Action, "Ask about budget", "ignored", "They hesitated"), "SUGGESTION", "Ask about budget",
         "They hesitated"},
        {make(V::Action, "Ask about budget", "", ""), "SUGGESTION", "Ask about budget", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CardText::label(c.signal), c.label);
        EXPECT_EQ(CardText::body(c.signal), c.body);
        EXPECT_EQ(CardText::context(c.signal), c.context);
        EXPECT_EQ(CardText::time(c.signal), "· 01:01");
    }
}

TEST(LivePanelRules, StatusLineAndCopyText)
{
    const auto language = [](const QString &tag) {
        LanguageState state;
        state.language = tag;
        return std::optional(state);
    };
    // Unlike in the bar, "AI active" replaces "Live" instead of following it. The count is always
    // shown, zero included, and just 1 takes the singular.
    EXPECT_EQ(LivePanelPresenter::statusLineFor(false, std::nullopt, 0), "Live · 0 suggestions");
    EXPECT_EQ(LivePanelPresenter::statusLineFor(false, std::nullopt, 1), "Live · 1 suggestion");
    EXPECT_EQ(LivePanelPresenter::statusLineFor(true, language("en-US"), 3), "AI active · EN · 3 suggestions");
    EXPECT_EQ(LivePanelPresenter::statusLineFor(true, language(""), 2), "AI active · 2 suggestions");

    // Passed to copyTextFor, which leaves the naming of speakers to its caller.
    const auto label = [](std::optional<qint64> speaker) {
        return speaker ? QStringLiteral("Speaker %1").arg(*speaker) : QStringLiteral("Speaker");
    };
    QList<TranscriptLine> lines;
    // Speakers alternate 1, 0, 1, 0, and the fifth line has none, so the expected texts show both
    // the speaker and the fallback label.
    for (int i = 1; i <= 5; ++i)
        lines.append(TranscriptLine{i, i == 5 ? std::nullopt : std::optional<qint64>(i % 2), QStringLiteral("line %1").arg(i)});

    LiveSummary full;
    full.overview = "We agreed on a pilot.";
    full.keyPoints = {"Budget set"};
    full.nextSteps = {"Send contract", "Book call"};
    // A summary counts as filled even without an overview, as long as one section has items.
    LiveSummary sectionsOnly;
    sectionsOnly.decisions = {"Go"};

    // A summary with content wins over the transcript, and sections without items lose their
    // heading too. A summary that is present but empty is treated like none at all: the last four
    // lines are copied, or fewer if there are no more.
    const struct {
        const char *name;
        std::optional<LiveSummary> summary;
        QList<TranscriptLine> transcript;
        QString text;
    } cases[] = {
        {"summary", full, lines,
         "We agreed on a pilot.\n\nKey points\n• Budget set\n\nNext steps\n• Send contract\n• Book call"},
        {"sections without overview", sectionsOnly, lines, "Decisions\n• Go"},
        {"empty summary: the last four lines", LiveSummary{}, lines,
         "Speaker 0: line 2\nSpeaker 1: line 3\nSpeaker 0: line 4\nSpeaker: line 5"},
        {"no summary, two lines", std::nullopt, lines.mid(0, 2), "Speaker 1: line 1\nSpeaker 0: line 2"},
        {"nothing", std::nullopt, {}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LivePanelPresenter::copyTextFor(c.summary, c.transcript, label), c.text) << c.name;
}

// Pinned rows follow the order of the pins, not of the list, so "c" comes before "a". The pin
// "gone" matches no suggestion and yields no row. The rest is the list backwards, "d" and then
// "b".
TEST(PanelSuggestionOrder, PinnedFirstThenNewestFirst)
{
    QList<LiveSignal> list;
    for (const char *id : {"a", "b", "c", "d"}) {
        LiveSignal signal;
        signal.id = id;
        list.append(signal);
    }
    QStringList order;
    for (const auto &row : PanelSuggestionModel::order(list, {"c", "gone", "a"}))
        order.append(row.signal.id + (row.pinned ? "*" : ""));
    EXPECT_EQ(order, (QStringList{"c*", "a*", "d", "b"}));
}

// --- The countdown of a dropped card on the manual clock ---

class DropCountdownTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // Has to come before a test activates the countdown, so that its time comes from the
        // manual clock and not from real waiting.
        countdown.setClock(clock);
        // Counts instead of setting a flag, so that a countdown that finishes twice is noticed.
        QObject::connect(&countdown, &DropCountdown::finished, [this] { ++finished; });
    }
    // Advances tick by tick; returns how many ticks passed until the countdown finished.
    int ticksUntilFinished(int limit = 1000)
    {
        // The events are drained after each tick, so the countdown handles one step before the
        // clock makes the next.
        for (int tick = 1; tick <= limit; ++tick) {
            clock->advance(DropCountdown::tick);
            drainEvents();
            if (finished)
                return tick;
        }
        // Not finished within the limit, which some tests expect.
        return -1;
    }
    // Unlike ticksUntilFinished, runs the full number of ticks even if the countdown finishes on
    // the way.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            clock->advance(DropCountdown::tick);
            drainEvents();
        }
    }

    std::shared_ptr<ManualLiveClock> clock = std::make_shared<ManualLiveClock>();
    DropCountdown countdown;
    // A test that runs a second round sets this back to 0 first; otherwise ticksUntilFinished
    // would return after a single tick.
    int finished = 0;
};

TEST_F(DropCountdownTest, ClosesAfter161TicksUnhovered)
{
    countdown.setKey("a");
    countdown.setActive(true);
    EXPECT_EQ(countdown.fraction(), 1.0);
    EXPECT_EQ(ticksUntilFinished(), 161);
    // What remains may end slightly below zero, but the fraction drawn from it stops at exactly 0.
    EXPECT_LE(countdown.remaining(), 0.0);
    EXPECT_EQ(countdown.fraction(), 0.0);
    // More time after the end must not announce it again.
    ticks(40);
    EXPECT_EQ(finished, 1);
}

TEST_F(DropCountdownTest, HoverPausesAndAStaleHoverIsDropped)
{
    countdown.setActive(true);
    ticks(40);
    const double before = countdown.remaining();
    countdown.setHovering(true);
    ticks(60); // 3 s on the card
    // Exact equality is meant: while the pointer rests on the card, nothing at all is subtracted.
    EXPECT_EQ(countdown.remaining(), before);
    countdown.setHovering(false);
    // 40 ticks before the hover and 121 after it make the same 161 as an undisturbed run, so the
    // pause neither costs nor wins time.
    EXPECT_EQ(ticksUntilFinished(), 121);

    // The pointer left without an exit: once the overlay lets it through, time runs again.
    finished = 0;
    // A new key starts a finished countdown afresh without activating it again.
    countdown.setKey("b");
    countdown.setHovering(true);
    ticks(20);
    EXPECT_EQ(countdown.remaining(), DropCountdown::total);
    // Does not clear the hover by itself; the next tick finds the pointer outside, drops the hover
    // and counts on.
    countdown.setPointerOutside(true);
    ticks(1);
    EXPECT_FALSE(countdown.hovering());
    EXPECT_LT(countdown.remaining(), DropCountdown::total);
}

TEST_F(DropCountdownTest, ANewSuggestionRestartsAndAnInactiveCardNeverCloses)
{
    countdown.setKey("a");
    countdown.setActive(true);
    ticks(100);
    countdown.setKey("b");
    EXPECT_EQ(countdown.remaining(), DropCountdown::total);
    // The full 161 ticks again, not the 61 that were left of the first suggestion.
    EXPECT_EQ(ticksUntilFinished(), 161);

    // Docked and row cards, and a card that left the screen, do not count.
    finished = 0;
    // Deactivating also winds the countdown back: it had run out just before, and the total is
    // there again below, after 400 ticks without a change.
    countdown.setActive(false);
    EXPECT_EQ(ticksUntilFinished(400), -1);
    EXPECT_EQ(countdown.remaining(), DropCountdown::total);
}

// --- The presenters over a running session ---

class LivePresentersTest : public LiveControllerTest {
public:
    // The presenters get their controller once it is built and signed in, so each test begins with
    // both attached to a controller without a running session.
    void SetUp() override
    {
        LiveControllerTest::SetUp();
        build();
        signIn();
        bar.setController(controller.get());
        panel.setController(controller.get());
    }
    // The presenters are members and outlive the base class's teardown, so they let go of the
    // controller before that runs.
    void TearDown() override
    {
        bar.setController(nullptr);
        panel.setController(nullptr);
        LiveControllerTest::TearDown();
    }
    LiveBarPresenter bar;
    LivePanelPresenter panel;
};

// Walks the bar through one whole session: connecting, live, a confirmation asked for and
// withdrawn, cancelled, and gone again.
TEST_F(LivePresentersTest, BarFollowsTheSession)
{
    EXPECT_EQ(bar.row(), Row::None);
    connecting();
    EXPECT_EQ(bar.row(), Row::Connecting);
    // Being connected is not enough: the bar leaves Connecting when the service reports that it
    // listens.
    socket().serverSends(R"({"type":"status","status":"listening"})");
    ASSERT_TRUE(waitUntil([&] { return phase() == Kind::Live; }));
    settle();
    EXPECT_EQ(bar.row(), Row::Working);
    EXPECT_EQ(bar.statusText(), "Live · AI active · EN"); // the language the start asked for
    // Shortly after the start the button offers to cancel; it reads "End" further down, once the
    // session is worth keeping.
    EXPECT_EQ(bar.endTitle(), "Cancel");
    EXPECT_EQ(bar.modeToolTip(), "Sales · No template");
    EXPECT_EQ(bar.expandSymbol(), "chevron.down");
    EXPECT_EQ(bar.expandToolTip(), "Expand (Ctrl+Shift+Space)");

    suggestAll({"a", "b"});
    // The label flashes the newest of the suggestions, not the first.
    EXPECT_EQ(bar.flashLabel(), "Ask about b");
    // A pin without a matching suggestion does not count, so two ids give a pinned count of 1.
    controller->setPinnedIDs({"a", "gone"});
    EXPECT_EQ(bar.signalCount(), 2);
    EXPECT_EQ(bar.pinnedCount(), 1);
    EXPECT_EQ(panel.suggestionsTitle(), "Suggestions · 2");
    EXPECT_EQ(panel.statusLine(), "AI active · EN · 2 suggestions");

    clock->advance(62s);
    settle();
    worthKeeping();
    // 93 seconds: 62 from the advance above, and the other 31 pass in the helper steps around it.
    EXPECT_EQ(bar.elapsedText(), "01:33");
    EXPECT_EQ(bar.endTitle(), "End");
    // Asking for the end merely opens the confirmation; the session runs on, so withdrawing it
    // brings the working row back.
    controller->requestEnd();
    EXPECT_EQ(bar.row(), Row::ConfirmEnd);
    controller->setConfirmingEnd(false);
    EXPECT_EQ(bar.row(), Row::Working);

    QCoro::waitFor(session().cancel());
    settle();
    EXPECT_EQ(bar.row(), Row::Cancelled);
    // The cancelled row goes away by itself, without being dismissed, once two seconds have passed
    // on the clock.
    clock->advance(2s);
    settle();
    EXPECT_EQ(bar.row(), Row::None);
}

// An outage outlasts the end call's retries: the bar first reads as during the outage,
// then says the call was lost; an end call that gets through says it was saved.
TEST_F(LivePresentersTest, BarTellsWhetherTheCallWasSavedAfterAConnectionLoss)
{
    // Both rounds share one fixture and one session object, so the end of each round has to leave
    // the service and the session ready for another start.
    for (const bool serverBack : {false, true}) {
        SCOPED_TRACE(serverBack);
        // In place before the connection drops, so that the first attempts to end the call fail in
        // both rounds.
        service.setHandler("POST", "/sessions/s1/end", [](const RecordedRequest &) {
            return FakeReply::error(503, "Service unavailable");
        });
        live();
        worthKeeping();
        socket().serverEnds(LiveSocketFailure::transport(QStringLiteral("Network is unreachable")));
        ASSERT_TRUE(waitUntil([&] { return phase() == Kind::Failed; }));
        settle();
        EXPECT_EQ(bar.row(), Row::Failed);
        EXPECT_EQ(bar.failureText(), "Connection lost.");

        // The end call retries on the manual clock; the text holds while it does.
        if (serverBack)
            service.setHandler("POST", "/sessions/s1/end", [](const RecordedRequest &) {
                // Replaces the failing handler while the end call is still retrying, so a later
                // attempt gets through.
                return FakeReply::json(200, QJsonObject{{"session_id", "s1"}, {"duration_seconds", 31}});
            });
        // Jumps from one retry deadline to the next until the call is either given up or
        // confirmed. The clock moves only when something sleeps on it; otherwise a request is
        // under way and needs the event loop, not time.
        ASSERT_TRUE(waitUntil([&] {
            if (clock->pendingSleeps() > 0)
                clock->advanceToNextDeadline();
            return session().callUnsaved() || session().endedSummary().has_value();
        }));
        settle();
        EXPECT_EQ(bar.failureText(), serverBack ? "Connection lost. · your call was saved"
                                                : "Connection lost. · your call couldn't be saved");
        EXPECT_EQ(session().callUnsaved(), !serverBack);

        // A new session forgets it.
        service.clearRequests();
        // Without this the refusing or the scripted reply would also answer for the session
        // started next.
        service.removeHandler("POST", "/sessions/s1/end");
        // Starting is what clears the mark of the lost call; the session is cancelled right after,
        // since the next round starts its own.
        connecting();
        EXPECT_FALSE(session().callUnsaved());
        QCoro::waitFor(session().cancel());
        settle();
    }
}

// Each input of the controller and its session, changed in turn, fires the NOTIFY signals
// of exactly the properties it changes, in both presenters; an input that moves nothing
// they show fires nothing.
TEST_F(LivePresentersTest, EachInputNotifiesExactlyWhatItChanges)
{
    NotifySpy barSpy(&bar, "bar.");
    NotifySpy panelSpy(&panel, "panel.");
    // Collects what both presenters announced since the last call and empties the spies. Sorting
    // makes the result independent of the order of the signals, so the lists in the table have to
    // be in alphabetical order as well.
    const auto fired = [&] {
        QStringList names = barSpy.take() + panelSpy.take();
        names.sort();
        return names;
    };
    // The rows are steps of one session, not separate cases: each starts from the state the one
    // before left behind, so moving or removing a row changes what the later ones fire.
    const struct {
        const char *name;
        std::function<void(LivePresentersTest &)> change;
        QStringList fired;
    } cases[] = {
        {"the chosen mode", [](auto &t) { t.controller->setMode("coldcalling"); }, {"bar.modeTitle", "bar.modeToolTip"}},
        // The session's mode, and the language the start asked for.
        {"connecting", [](auto &t) { t.connecting(); },
         {"bar.modeTitle", "bar.modeToolTip", "bar.row", "bar.statusText", "panel.statusLine"}},
        {"listening", [](auto &t) {
             // Waits for the phase and then settles, so that signals caused by this step are not
             // counted towards the next.
             t.socket().serverSends(R"({"type":"status","status":"listening"})");
             ASSERT_TRUE(waitUntil([&] { return t.phase() == Kind::Live; }));
             t.settle();
         },
         {"bar.listening", "bar.row", "bar.statusText", "panel.statusLine"}},
        {"suggestions", [](auto &t) { t.suggestAll({"a", "b"}); },
         {"bar.flashLabel", "bar.signalCount", "panel.statusLine", "panel.suggestionsTitle"}},
        {"a pin", [](auto &t) { t.controller->setPinnedIDs({"a"}); }, {"bar.pinnedCount"}},
        // The pinned list changes, but not what it shows.
        {"a pin of a suggestion that is gone", [](auto &t) { t.controller->setPinnedIDs({"a", "gone"}); }, {}},
        {"expanded", [](auto &t) { t.controller->setExpanded(true); },
         {"bar.expandSymbol", "bar.expandToolTip", "bar.expanded"}},
        {"a second", [](auto &t) {
             // A passing second may move the clock text and nothing else; in particular the panel
             // has to stay silent.
             t.clock->advance(1s);
             t.settle();
         },
         {"bar.elapsedText"}},
        // The flash of the last suggestion runs out meanwhile.
        {"worth keeping", [](auto &t) { t.worthKeeping(); },
         {"bar.elapsedText", "bar.endTitle", "bar.flashLabel", "panel.latestLines"}},
        {"a summary", [](auto &t) {
             // Fills a single section and no overview, which is enough for the panel to report a
             // summary.
             t.socket().serverSends(R"({"type":"summary","summary":{"key_points":["Budget set"]}})");
             ASSERT_TRUE(waitUntil([&] { return t.session().summary().has_value(); }));
             t.settle();
         },
         {"panel.hasSummary", "panel.summarySections"}},
        {"the end asked", [](auto &t) { t.controller->requestEnd(); }, {"bar.row"}},
        {"the end withdrawn", [](auto &t) { t.controller->setConfirmingEnd(false); }, {"bar.row"}},
        {"cancelled", [](auto &t) {
             QCoro::waitFor(t.session().cancel());
             t.settle();
         },
         // The panel folds away, and the chosen mode shows again.
         {"bar.expandSymbol", "bar.expandToolTip", "bar.expanded", "bar.modeTitle", "bar.modeToolTip", "bar.row"}},
    };
    // Runs the rows in order and compares the names each one fires with its list.
    expectEachFires(*this, cases, fired);

    // Letting go of the controller notifies what differs from a presenter without one.
    fired();
    // Needs the spies emptied just before, so that what they hold next comes from the release
    // alone.
    bar.setController(nullptr);
    EXPECT_FALSE(fired().isEmpty());
    // There is nothing left to let go of, so a second release must not announce anything.
    bar.setController(nullptr);
    EXPECT_EQ(fired(), QStringList());
}

TEST_F(LivePresentersTest, PanelListTellsOnlyTheRowsThatChangedAndNeverResets)
{
    PanelSuggestionModel model;
    // Fatal mode aborts the run at the first change that breaks the model rules, instead of only
    // logging it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Attached before the session goes live, so the suggestions reach the model as changes and not
    // as its first contents.
    model.setController(controller.get());
    live();
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Reads the list through the model's own data, so it shows the order a view would show.
    const auto ids = [&model] {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out.append(model.data(model.index(row), PanelSuggestionModel::SignalIDRole).toString());
        return out;
    };
    // Gives the first and last row of each announced change and clears the spy, so every check
    // sees just the changes since the one before.
    const auto changedRows = [&changed] {
        QList<std::pair<int, int>> out;
        for (const QList<QVariant> &args : std::as_const(changed))
            out.append({args.at(0).toModelIndex().row(), args.at(1).toModelIndex().row()});
        changed.clear();
        return out;
    };

    suggestAll({"a", "b", "c", "d"});
    // The newest comes first, so each of the four goes in at the head, as an insertion of its own.
    EXPECT_EQ(ids(), (QStringList{"d", "c", "b", "a"}));
    EXPECT_EQ(inserted.count(), 4);

    // Pinning "b" takes it from the third row to the head: the rows from the head to its
    // old place change, the last row is untouched.
    controller->togglePin("b");
    EXPECT_EQ(ids(), (QStringList{"b", "d", "c", "a"}));
    // One range, rows 0 to 2: "b" takes row 0 while "d" and "c" slide down by one, and "a" at row
    // 3 keeps its place.
    EXPECT_EQ(changedRows(), (QList<std::pair<int, int>>{{0, 2}}));
    EXPECT_TRUE(model.data(model.index(0), PanelSuggestionModel::PinnedRole).toBool());

    // A new suggestion goes below the pinned one, as one inserted row.
    suggestAll({"e"});
    EXPECT_EQ(ids(), (QStringList{"b", "e", "d", "c", "a"}));
    EXPECT_EQ(inserted.count(), 5);
    // The rows below the new one shift through the insertion itself, which needs no change signal
    // on top.
    EXPECT_EQ(changedRows(), (QList<std::pair<int, int>>{}));

    // Unpinned, "b" returns to its place by age, row 3 now that "e" has joined. Rows 0 to 3 are
    // announced as changed, and "a" is again left alone.
    controller->togglePin("b");
    EXPECT_EQ(ids(), (QStringList{"e", "d", "c", "b", "a"}));
    EXPECT_EQ(changedRows(), (QList<std::pair<int, int>>{{0, 3}}));
    EXPECT_FALSE(model.data(model.index(3), PanelSuggestionModel::PinnedRole).toBool());
    EXPECT_EQ(reset.count(), 0);
}

} // namespace
} // namespace cadro::test
