// The demo meeting of the local service, played to the real live engine over a real
// socket: what a local run of the application shows when a meeting is started.
#include "CadroCore/history/HistoryAPI.h"
#include "CadroCore/live/LiveEvent.h"
#include "CadroCore/live/LiveMessages.h"
#include "CadroCore/live/LiveSession.h"
#include "CadroCore/live/QWebSocketLiveSocketFactory.h"
#include "ServiceKit/DemoMeeting.h"
#include "tests/live/LiveSessionTestSupport.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/ServiceClient.h"
#include "tests/support/fake/CannedRoutes.h"
#include "tests/support/fake/FakeService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <gtest/gtest.h>
#include <set>

using namespace cadro;
using namespace cadro::test;
using namespace std::chrono_literals;
using Kind = LivePhase::Kind;

namespace {

// Merges the call operators of several lambdas so that std::visit picks one by payload type. A
// payload type that no lambda accepts stops the build, so a new kind of event cannot be forgotten
// in shows().
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

// The result can be empty at two levels, so both are checked before the double dereference. A miss
// records a test failure and returns a default event, which lets the caller run on.
LiveEvent parsed(const QString &text)
{
    const auto event = LiveEvent::parse(text);
    if (!event || !*event) {
        ADD_FAILURE() << "not a live event: " << text.toStdString();
        return {};
    }
    return **event;
}

// Wraps the bare summary in a message and reads it with the parser used for the script's messages,
// so the expected value goes through the same conversions as a received one. If it parsed as
// another kind, std::get would throw.
LiveSummary summaryOf(const QJsonObject &json)
{
    const auto event = parsed(QString::fromUtf8(QJsonDocument(QJsonObject{{"type", "summary"}, {"summary", json}})
                                                    .toJson(QJsonDocument::Compact)));
    return std::get<LiveEvent::Summary>(event.payload).summary;
}

// Whether the session shows what `event` brought; `finalLines` counts the final lines
// up to and including it.
bool shows(const LiveSession &session, const LiveEvent &event, int finalLines)
{
    // Polled until true, so each branch looks at the piece of session state that its kind of event
    // changes.
    return std::visit(
        Overloaded{
            [&](const LiveEvent::Status &e) { return session.serverStatus() == e.text; },
            [&](const LiveEvent::Transcript &e) {
                // Unfinished text is held per speaker, under -1 when the event names none.
                if (!e.isFinal)
                    return session.interim().value(e.speaker.value_or(-1)) == e.text;
                // The count comes first for two reasons: it is at least 1 here, so last() is not
                // called on an empty list, and it tells a repeated line from the one before it.
                return session.transcript().size() == finalLines && session.transcript().last().text == e.text
                       && session.transcript().last().speaker == e.speaker;
            },
            [&](const LiveEvent::Signal &e) {
                const auto &all = session.liveSignals();
                return std::any_of(all.begin(), all.end(), [&](const LiveSignal &s) { return s.id == e.signal.id; });
            },
            [&](const LiveEvent::Summary &e) { return session.summary() == e.summary; },
            [&](const LiveEvent::Language &e) { return session.language() == e.state; },
            [&](const LiveEvent::SpeakerMap &e) { return session.speakerNames() == e.names; },
        },
        event.payload);
}

TEST(DemoMeetingScriptTest, IsAMinuteOfTwoSpeakersWithBothKindsOfSuggestionAndASummary)
{
    const QList<DemoMeeting::Beat> &script = DemoMeeting::script();
    ASSERT_FALSE(script.isEmpty());
    // Equal times are allowed, since the comparison is a strict less-than. The call test below
    // relies on this order because it moves the clock from beat to beat.
    EXPECT_TRUE(std::is_sorted(script.begin(), script.end(), [](const auto &a, const auto &b) { return a.at < b.at; }));
    EXPECT_GE(script.last().at, 45s);
    EXPECT_LE(script.last().at, 75s);

    QSet<qint64> speakers;
    QSet<bool> finality;
    std::set<LiveSignal::DisplayVariant> variants;
    int finalLines = 0;
    bool summarised = false;
    for (const DemoMeeting::Beat &beat : script) {
        const LiveEvent event = parsed(beat.text);
        if (const auto *line = std::get_if<LiveEvent::Transcript>(&event.payload)) {
            ASSERT_TRUE(line->speaker) << beat.text.toStdString();
            speakers.insert(*line->speaker);
            finality.insert(line->isFinal);
            // Adds 1 for a final line and 0 for an unfinished one, so a suggestion further down is
            // measured against the lines said before it.
            finalLines += line->isFinal;
        } else if (const auto *signal = std::get_if<LiveEvent::Signal>(&event.payload)) {
            // Every suggestion is acknowledged when shown and points at a line already said.
            EXPECT_TRUE(signal->signal.timing) << beat.text.toStdString();
            EXPECT_FALSE(signal->signal.id.isEmpty());
            // Indexes count final lines from 1: after three of them, 1 to 3 pass and 4 would point
            // at a line not yet said. The assertion guards the dereferences that follow.
            ASSERT_TRUE(signal->signal.transcriptIndex);
            EXPECT_GE(*signal->signal.transcriptIndex, 1);
            EXPECT_LE(*signal->signal.transcriptIndex, finalLines);
            variants.insert(signal->signal.displayVariant);
        } else if (std::holds_alternative<LiveEvent::Summary>(event.payload)) {
            summarised = true;
        }
    }
    EXPECT_EQ(speakers, (QSet<qint64>{0, 1}));
    EXPECT_EQ(finality, (QSet<bool>{false, true}));
    EXPECT_EQ(variants, (std::set{LiveSignal::DisplayVariant::Action, LiveSignal::DisplayVariant::Wording}));
    EXPECT_TRUE(summarised);
}

// Ties a LiveSession to the fake service through sockets and HTTP, with time under the test's
// control. A test calls goLive(), moves the clock, then calls end().
class DemoMeetingTest : public testing::Test, protected ServiceClient {
protected:
    void SetUp() override
    {
        // The routes are installed before the service starts, and the session is built after it
        // because it takes its addresses from the running fake. The script and the session share
        // one clock, so a single advance moves both.
        installCannedRoutes(fake);
        DemoMeeting::install(fake, clock);
        ASSERT_TRUE(startService());
        session = std::make_unique<LiveSession>(
            client.get(), AppEnvironment{"local", QUrl(fake.baseUrl()), QUrl(fake.webSocketBaseUrl()), false}, audio,
            std::make_shared<QWebSocketLiveSocketFactory>(identity, clock), clock);
    }

    void TearDown() override
    {
        // The order matters: requests finish while the session still exists, then the session
        // goes, then events already posted get their turn. Only after that is the count of waits
        // final.
        EXPECT_TRUE(waitForNetworkIdle(network));
        session.reset();
        drainEvents();
        // The script waits on the clock: none of its waits may outlive the meeting.
        EXPECT_EQ(clock->pendingSleeps(), 0);
    }

    // Starts as the bar does on the local service: from its catalogue and its template.
    FakeSocketPeer *goLive()
    {
        const auto options = await(session->sessions().fetchSetupOptions());
        const auto setups = await(session->sessions().listSavedSetups());
        EXPECT_TRUE(options && options->languages.size() > 1 && !options->suggestionStyles.isEmpty());
        EXPECT_TRUE(setups && setups->size() == 1);
        // ASSERT macros return void and cannot be used in a function with a result. Null tells the
        // caller to stop instead, and both tests assert on it.
        if (!setups || setups->isEmpty())
            return nullptr;
        template_ = setups->first();
        Running starting(session->start(
            SessionStartRequest("sales", template_, "en-US", "auto", std::nullopt, std::nullopt, "balanced")));
        EXPECT_TRUE(starting.wait());
        // The end of start() is not taken as proof of being live, so the phase is awaited as well.
        EXPECT_TRUE(waitUntil([this] { return session->phase() == LivePhase::live(); }));
        return fake.socketPeers().isEmpty() ? nullptr : fake.socketPeers().first();
    }

    // Tells only whether the ending ran to its finish. Whether the meeting was completed or
    // discarded must be read from the phase.
    bool end()
    {
        Running ending(session->end());
        return ending.wait();
    }

    const ClientIdentity identity = ClientIdentity::fromVersion("1.0", "1");
    // Moves only when a test advances it, so a minute of meeting needs no minute of waiting.
    std::shared_ptr<ManualLiveClock> clock = std::make_shared<ManualLiveClock>();
    std::shared_ptr<TestAudioFrameSource> audio = std::make_shared<TestAudioFrameSource>();
    std::unique_ptr<LiveSession> session;
    // Kept after the start because the call test compares its context with the first text the
    // socket received.
    SavedSetup template_;
};

TEST_F(DemoMeetingTest, TheScriptedCallGoesLiveFillsTheSessionAndEndsWithItsSummary)
{
    // The zero point of the call: each beat's time is an offset from it.
    const LiveClock::Duration accepted = clock->now(); // no time passes while starting
    FakeSocketPeer *peer = goLive();
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->handshake().path, QString("/ws/") + DemoMeeting::sessionID);
    EXPECT_EQ(fake.requestCount("POST", QString("/saved-setups/%1/use").arg(DemoMeeting::setupID)), 1);

    // Time moves to each message in turn, and on only once the engine has taken it in.
    int finalLines = 0;
    QStringList shown;
    for (const DemoMeeting::Beat &beat : DemoMeeting::script()) {
        // Advances by what is left, since the 200 ms after a suggestion have already passed: from
        // one shown at 8 s to a beat at 10 s the step is 1.8 s. Beats must therefore follow a
        // suggestion by at least 200 ms.
        clock->advance(accepted + beat.at - clock->now());
        const LiveEvent event = parsed(beat.text);
        if (const auto *line = std::get_if<LiveEvent::Transcript>(&event.payload))
            finalLines += line->isFinal;
        // Waits for delivery over the socket while the manual clock stands still, so no later beat
        // can slip in.
        ASSERT_TRUE(waitUntil([&] { return shows(*session, event, finalLines); }))
            << "not shown at " << beat.at.count() << " ms: " << beat.text.toStdString();
        ASSERT_EQ(session->phase(), LivePhase::live());
        if (const auto *signal = std::get_if<LiveEvent::Signal>(&event.payload)) {
            clock->advance(200ms); // the card shows
            session->acknowledgeSignalRendered(signal->signal.id);
            shown.append(signal->signal.id);
        }
    }
    // Equal counts mean that no suggestion was dropped or held twice.
    EXPECT_EQ(session->liveSignals().size(), shown.size());
    EXPECT_EQ(session->speakerLabel(1), "Jordan");
    // Each piece of unfinished text has given way to a final line by the end of the script.
    EXPECT_TRUE(session->interim().isEmpty());

    // Brings the clock to exactly 60 s after the start, whatever the beats used up, which gives
    // the duration of 60 checked below. The last beat has to lie within that minute.
    clock->advance(accepted + 60s - clock->now());
    ASSERT_TRUE(end());
    ASSERT_EQ(session->phase().kind(), Kind::Complete);
    const SessionEndResult &result = *session->phase().endResult();
    EXPECT_TRUE(result.realtimeFinalized);
    EXPECT_EQ(result.durationSeconds, 60);
    EXPECT_EQ(result.summary, summaryOf(DemoMeeting::finalSummary()));

    // What the service heard: the context, one acknowledgement per suggestion, the stop,
    // and the whole transcript in the end call.
    ASSERT_TRUE(peer->waitForDisconnected());
    // Read only after the disconnect, when the stop message must have arrived too.
    const QStringList texts = peer->texts();
    // The two extra texts are the context at the front and the stop at the end. With three
    // suggestions there are five texts, and the acknowledgements sit at 1 to 3.
    ASSERT_EQ(texts.size(), shown.size() + 2);
    EXPECT_EQ(texts.first(), *LiveMessages::sessionContext(template_.context));
    for (int i = 0; i < shown.size(); ++i)
        EXPECT_EQ(QJsonDocument::fromJson(texts.at(i + 1).toUtf8())["signal_id"].toString(), shown.at(i));
    EXPECT_EQ(texts.last(), LiveMessages::stop());
    const auto ends = fake.requests("POST", QString("/sessions/%1/end").arg(DemoMeeting::sessionID));
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends.first().json()["transcript"].toArray().size(), finalLines);

    // The meeting's page ("Open summary") reads back what was said and shown, with the
    // summary, and offers feedback choices for its mode; the page's answers are taken.
    HistoryAPI history(client.get());
    const auto detail = await(history.session(DemoMeeting::sessionID));
    ASSERT_TRUE(detail) << detail.error().message().toStdString();
    EXPECT_EQ(detail->id(), DemoMeeting::sessionID);
    EXPECT_EQ(detail->session.durationSeconds, 60);
    ASSERT_EQ(detail->transcript.size(), finalLines);
    // The session keeps its transcript after the end, so it can serve as the reference for what
    // the service stored.
    EXPECT_EQ(detail->transcript.last().text, session->transcript().last().text);
    QStringList stored;
    for (const HistorySignal &signal : detail->historySignals)
        stored.append(signal.id);
    // Compares order as well as content: the service must list suggestions as they were shown.
    EXPECT_EQ(stored, shown);
    EXPECT_EQ(detail->session.signalCount, shown.size());
    ASSERT_TRUE(detail->session.summary);
    EXPECT_EQ(*detail->session.summary, summaryOf(DemoMeeting::finalSummary()));

    const auto options = await(session->sessions().fetchSetupOptions());
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->feedbackQualityOptions.isEmpty());
    // Checked for the stored mode first, because first() on an empty list further down would be
    // invalid.
    EXPECT_FALSE(options->feedbackOutcomesForMode(detail->session.mode).isEmpty());
    const SuggestionRating up{shown.first(), SuggestionRating::Rating::Up, std::nullopt, std::nullopt};
    const auto rated = await(history.submitRatings(DemoMeeting::sessionID, {up}));
    ASSERT_TRUE(rated) << rated.error().message().toStdString();
    EXPECT_EQ(rated->suggestionsRated, 1);
    const auto feedback = await(history.submitFeedback(DemoMeeting::sessionID, "sales",
                                                       options->feedbackQualityOptions.first().id,
                                                       options->feedbackOutcomesForMode("sales").first().id, false));
    ASSERT_TRUE(feedback) << feedback.error().message().toStdString();
    EXPECT_TRUE(feedback->lastSessionReviewed);
}

TEST_F(DemoMeetingTest, AMeetingEndedEarlyIsDiscardedAndItsScriptStops)
{
    FakeSocketPeer *peer = goLive();
    ASSERT_TRUE(peer);
    // Ten seconds in, ending gives Cancelled and a DELETE, where the meeting of 60 s gave Complete
    // and an end call.
    clock->advance(10s);
    // Makes sure there is something to discard, so the result is not that of an empty meeting.
    ASSERT_TRUE(waitUntil([&] { return !session->transcript().isEmpty(); }));

    ASSERT_TRUE(end());
    EXPECT_EQ(session->phase().kind(), Kind::Cancelled);
    ASSERT_TRUE(peer->waitForDisconnected());
    const QString path = QString("/sessions/") + DemoMeeting::sessionID;
    // Polled, since the request may reach the service after end() has returned.
    ASSERT_TRUE(waitUntil([&] { return fake.requestCount("DELETE", path) == 1; }));
    // A count of zero proves something only once no request is under way; an end call still in
    // flight would be missed.
    ASSERT_TRUE(waitForNetworkIdle(network));
    EXPECT_EQ(fake.requestCount("POST", path + "/end"), 0);
    drainEvents();
    // Checked here while the session still exists, so the script must have stopped because the
    // meeting ended, not because TearDown destroyed the session.
    EXPECT_EQ(clock->pendingSleeps(), 0);
}

} // namespace
