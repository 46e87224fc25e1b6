/*
 * Builds one fixed list of timed JSON messages, replays it to each accepted socket peer, and
 * answers the HTTP calls around a session from the same data. The list is written once, sorted by
 * time and then shared: the socket coroutine sends its texts, while the session page parses those
 * texts again to list the suggestions reached so far. The HTTP handlers for create, end and page
 * share one in-memory record, which create resets, end completes and the page reads. The socket
 * side does not touch that record: beats count from the socket's acceptance, the record's times
 * from the create call.
 */
#include "ServiceKit/DemoMeeting.h"

#include "CadroCore/common/CancellationToken.h"
#include "CadroCore/common/LiveClock.h"
#include "ServiceKit/WireServer.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <algorithm>

namespace cadro::service {

namespace {

using std::chrono::milliseconds;

QString compact(const QJsonObject &message)
{
    return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

// Written as the service writes it, "type" first.
QString status(const char *text)
{
    // Written by hand because QJsonObject keeps its keys sorted, which would put "status" before
    // "type". The text goes in unescaped, so it must hold no quotes or backslashes.
    return QStringLiteral(R"({"type":"status","status":"%1"})").arg(QLatin1StringView(text));
}

// Builds the script in the order it is written; beats are sorted by time at the end.
class ScriptWriter {
public:
    // The message becomes text here, so playing a beat later needs no further JSON work. Calls may
    // come in a different order from their times, since finish() sorts.
    void send(int atMs, const QJsonObject &message) { m_beats.append({milliseconds(atMs), compact(message)}); }

    // A final line, heard first as its opening words a little earlier.
    void line(int atMs, int speaker, const QString &text)
    {
        const QStringList words = text.split(u' ');
        // The opening is the first half of the words, rounded down: the first line has 11 words,
        // so 5 are kept, "Thanks for making the time,". The minimum of 1 covers a one-word line,
        // whose opening is then the whole line.
        const QString opening = words.first(std::max<qsizetype>(1, words.size() / 2)).join(u' ');
        // Stamped 1200 ms before the final text, so the line at 2500 is first heard at 1300. A
        // line placed before 1200 would get a negative time, which play() treats as already due.
        send(atMs - 1200, {{"type", "transcript"}, {"text", opening}, {"is_final", false}, {"speaker", speaker}});
        send(atMs, {{"type", "transcript"}, {"text", text}, {"is_final", true}, {"speaker", speaker}});
        ++m_finalLines;
    }

    // A suggestion about the last final line, shown as an action or as words to say.
    void suggest(int atMs, const QString &suggestion, const QString &wording, const QString &context)
    {
        // One number serves both the signal id and the timing tag's correlation id, so the two
        // stay paired.
        const int n = ++m_suggestions;
        // The index is the number of final lines written so far, not a zero-based position: the
        // suggestion at 8500 follows two lines and carries 2. It depends on call order rather than
        // on time, so suggest() must be called after the line it refers to and before the next
        // one. An empty wording selects the "action" variant.
        send(atMs, {{"type", "signal"},
                    {"id", QStringLiteral("demo-signal-%1").arg(n)},
                    {"signal_type", "suggestion"},
                    {"suggestion", suggestion},
                    {"suggested_wording", wording},
                    {"display_variant", wording.isEmpty() ? "action" : "wording"},
                    {"context", context},
                    {"transcript_index", m_finalLines},
                    {"timing", QJsonObject{{"version", 1},
                                           {"correlation_id", QStringLiteral("demo-timing-%1").arg(n)}}}});
    }

    QList<DemoMeeting::Beat> finish()
    {
        // Stable, so beats with equal times keep the order they were written in. Ascending times
        // matter to both readers: play() waits for the beats one after another, and
        // suggestionsWithin() stops at the first beat that is too late.
        std::stable_sort(m_beats.begin(), m_beats.end(), [](const auto &a, const auto &b) { return a.at < b.at; });
        return m_beats;
    }

private:
    QList<DemoMeeting::Beat> m_beats;
    // Final lines only; the unfinished openings are not counted.
    int m_finalLines = 0;
    int m_suggestions = 0;
};

QList<DemoMeeting::Beat> writeScript()
{
    ScriptWriter w;
    w.send(0, {{"type", "language"}, {"language", "en-US"}, {"language_mode", "auto"},
               {"language_state", "locked"}, {"language_source", "detected"}, {"language_confidence", 0.97}});
    // The names go out at 800, ahead of the first opening at 1300. The keys are the speaker
    // numbers passed to line() below, as text.
    w.send(800, {{"type", "speaker_map"}, {"map", QJsonObject{{"0", "You"}, {"1", "Jordan"}}}});

    w.line(2500, 0, "Thanks for making the time, Jordan. How is the quarter going?");
    w.line(6500, 1, "Busy. We are trying to get forty new hires onboarded before April.");
    w.suggest(8500, "Ask what happens if onboarding slips past April.", {}, "Deadline");
    w.line(12000, 0, "What does onboarding look like for your team today?");
    w.line(16000, 1, "Mostly spreadsheets and a lot of calls. It does not scale.");
    w.suggest(18000, "Put a number on the cost of the manual process.",
              "How many hours a week does your team spend keeping those spreadsheets current?", "Pain");
    // An interim summary with two of the fields of finalSummary(); the full one follows at 51000.
    w.send(21000, {{"type", "summary"},
                   {"summary", QJsonObject{{"overview", "Jordan's team must onboard forty hires before April, "
                                                        "today with spreadsheets and calls."},
                                           {"key_points", QJsonArray{"Forty new hires before April",
                                                                     "Onboarding runs on spreadsheets"}}}}});
    w.line(24000, 0, "How many hours a week go into keeping those spreadsheets current?");
    w.line(28000, 1, "Honestly, about a day a week. And the budget is tight this year.");
    w.suggest(30000, "Budget came up: find out who signs off on the spend.", {}, "Budget");
    w.line(34000, 0, "Who else would weigh in on a decision like this?");
    w.line(38000, 1, "Our CFO, Priya. She will want to see numbers.");
    w.suggest(40000, "Offer a short return-on-investment page for the CFO.",
              "Would it help if I put together a one-page ROI for Priya before we talk again?", "Decision maker");
    w.line(44000, 0, "I can send a one-page ROI for Priya this week.");
    w.line(48000, 1, "That works. Let's book thirty minutes next Tuesday.");
    // Taken from the same function as the end call's answer, so the two summaries cannot drift
    // apart.
    w.send(51000, {{"type", "summary"}, {"summary", DemoMeeting::finalSummary()}});
    w.line(55000, 0, "Great, I will send the invite right after this call.");
    return w.finish();
}

// Sends each beat at its time from now until the script ends, the token is cancelled
// (the client's stop, or the connection went) or the peer is gone.
QCoro::Task<> play(QPointer<SocketPeer> peer, std::shared_ptr<LiveClock> clock, CancellationToken stop)
{
    // Taken once, and each wait is worked out from it, so time lost on one beat is not added to
    // the next. With the clock at start + 1310, the beat at 2500 waits 1190 ms.
    const LiveClock::Duration start = clock->now();
    for (const DemoMeeting::Beat &beat : DemoMeeting::script()) {
        const LiveClock::Duration wait = start + beat.at - clock->now();
        // A beat already due skips the sleep and goes out at once. A sleep that returns false ends
        // the script without sending.
        if (wait > LiveClock::Duration::zero() && !co_await clock->sleep(wait, stop))
            co_return;
        // Checked again after the wait, because the peer can disconnect or be destroyed while the
        // coroutine is suspended; the QPointer is null once it is destroyed. The token check also
        // covers beats that did not sleep.
        if (!peer || !peer->isConnected() || stop.isCancelled())
            co_return;
        peer->sendText(beat.text);
    }
}

// Text that is not JSON parses to a null document and counts as no stop, as does an object without
// "type".
bool isStop(const QString &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    return document.isObject() && document.object().value(QLatin1String("type")) == QLatin1String("stop");
}

void startScript(SocketPeer &peer, std::shared_ptr<LiveClock> clock)
{
    // One source per connection, kept alive by the callbacks that share it, so a stop from one
    // client leaves other running scripts alone.
    auto running = std::make_shared<CancellationSource>();
    // The route answers the stop with "stopped" before this handler runs; cancelling here,
    // in the same turn, keeps every later beat from following it.
    peer.setTextHandler([running](SocketPeer &, const QString &text) {
        if (isStop(text))
            running->cancel();
    });
    // A pending wait must not outlive the connection (or the service that owns the peer).
    QObject::connect(&peer, &SocketPeer::disconnected, &peer, [running] { running->cancel(); });
    // Covers a peer destroyed without a disconnect signal. The signal comes from the QObject
    // destructor, when the SocketPeer part is already gone, so the callback must not use the peer
    // and captures just the source.
    QObject::connect(&peer, &QObject::destroyed, [running] { running->cancel(); });
    // The coroutine starts at once and keeps running after the returned task is dropped. Its first
    // beat, at 0, is due immediately and is sent inside this call, so the handlers above have to
    // be in place first.
    play(QPointer<SocketPeer>(&peer), std::move(clock), running->token());
}

QJsonObject option(const char *id, const char *label)
{
    return {{"id", id}, {"label", label}, {"enabled", true}};
}

} // namespace

// What the bar's pickers offer: a few languages, the three styles, goals per mode.
QJsonObject DemoMeeting::catalogue()
{
    // The "sales" key matches the mode given by the template and the session page.
    return {{"languages", QJsonArray{option("auto", "Auto-detect"), option("en-US", "English (US)"),
                                     option("en-GB", "English (UK)"), option("de-DE", "German")}},
            {"suggestion_styles", QJsonArray{option("relaxed", "Relaxed"), option("balanced", "Balanced"),
                                             option("confident", "Confident")}},
            {"goals_by_mode", QJsonObject{{"sales", QJsonArray{option("discovery", "Uncover the need"),
                                                               option("next-step", "Agree a next step")}},
                                          {"coldcalling", QJsonArray{option("meeting", "Book a meeting")}}}},
            {"max_selected_goals", 3},
            // The meeting page's feedback form: how useful the help was, and how the call went.
            {"feedback_quality_options", QJsonArray{option("great", "Very useful"), option("okay", "Somewhat useful"),
                                                    option("poor", "Not useful")}},
            {"feedback_outcomes_by_mode",
             QJsonObject{{"default", QJsonArray{option("next-step", "Next step agreed"), option("won", "Won"),
                                                option("lost", "Lost"), option("undecided", "No decision yet")}}}}};
}

namespace {

QJsonObject demoTemplate()
{
    // The goals are the labels of the catalogue's "sales" goals, not their ids, so a changed label
    // must be changed in both places. The usage fields are constants: the use call returns this
    // same object and counts nothing.
    return {{"id", DemoMeeting::setupID},
            {"name", "Discovery call"},
            {"mode", "sales"},
            {"goals", QJsonArray{"Uncover the need", "Agree a next step"}},
            {"context", "Acme, onboarding forty new hires before April."},
            {"usage_count", 0},
            {"last_used", "Never"}};
}

// What the service keeps of the last meeting, for its page: when it was created (on the
// clock and by the wall), how it ended and the transcript the client sent with its end.
struct MeetingRecord {
    // Lengths are measured from this value on the given clock, so a manual clock controls them;
    // the wall times below serve as printed timestamps.
    LiveClock::Duration createdAt{};
    QDateTime startedAt;
    QDateTime endedAt; // invalid until the end call
    // Whole seconds, rounded down; meaningful once endedAt is valid.
    qint64 durationSeconds = 0;
    QJsonArray transcript;
};

} // namespace

QJsonArray DemoMeeting::suggestionsWithin(std::chrono::seconds length, const QDateTime &startedAt)
{
    QJsonArray stored;
    for (const DemoMeeting::Beat &beat : DemoMeeting::script()) {
        // The limit is inclusive: a length of 18 s takes in the suggestion at 18000 and gives two
        // entries, 17 s gives one. Breaking here relies on the beats being sorted.
        if (beat.at > length)
            break;
        const QJsonObject message = QJsonDocument::fromJson(beat.text.toUtf8()).object();
        if (message.value(QLatin1String("type")) != QLatin1String("signal"))
            continue;
        // The id is the one sent on the socket, so both views name a suggestion alike. The time is
        // the start plus the beat's offset: a meeting started at 10:00:00 exactly shows its first
        // suggestion, at 8500, as 10:00:08, since this format drops milliseconds.
        stored.append(QJsonObject{{"id", message.value(QLatin1String("id"))},
                                  {"suggestion", message.value(QLatin1String("suggestion"))},
                                  {"context", message.value(QLatin1String("context"))},
                                  {"saved", false},
                                  {"created_at", startedAt.addMSecs(beat.at.count()).toString(Qt::ISODate)},
                                  {"signal_type", "suggestion"}});
    }
    return stored;
}

namespace {

// The meeting's page: the transcript the client ended with, the suggestions of the
// script up to the end (or up to now while it runs) and the final summary.
QJsonObject detailOf(const MeetingRecord &meeting, const LiveClock &clock)
{
    const bool ended = meeting.endedAt.isValid();
    // A running meeting's length is cut to whole seconds, so at 8.6 s it is 8 s and the suggestion
    // at 8500 is not listed until 9 s. After the end the stored length is used, and the page stops
    // growing.
    const auto length = ended ? std::chrono::seconds(meeting.durationSeconds)
                              : std::chrono::duration_cast<std::chrono::seconds>(clock.now() - meeting.createdAt);
    const QJsonArray stored = DemoMeeting::suggestionsWithin(length, meeting.startedAt);
    QJsonObject detail{{"id", DemoMeeting::sessionID},
                       {"mode", "sales"},
                       {"title", "Call with Jordan"},
                       {"started_at", meeting.startedAt.toString(Qt::ISODate)},
                       {"duration_seconds", qint64(length.count())},
                       {"signal_count", stored.size()},
                       {"transcript", meeting.transcript},
                       {"signals", stored}};
    // Both keys are left out while the meeting runs, rather than sent empty.
    if (ended) {
        detail.insert("ended_at", meeting.endedAt.toString(Qt::ISODate));
        detail.insert("summary", DemoMeeting::finalSummary());
    }
    return detail;
}

} // namespace

const QList<DemoMeeting::Beat> &DemoMeeting::script()
{
    // Built on first use and kept for the rest of the program, so play() can hold references into
    // it across its waits.
    static const QList<Beat> beats = writeScript();
    return beats;
}

QJsonObject DemoMeeting::finalSummary()
{
    return {{"overview", "Jordan's team must onboard forty hires before April and outgrew its spreadsheets; "
                         "the CFO decides on the budget."},
            {"key_points", QJsonArray{"Forty new hires before April", "About a day a week goes into spreadsheets"}},
            {"decisions", QJsonArray{"Meet again next Tuesday for thirty minutes"}},
            {"open_questions", QJsonArray{"How much budget can the CFO free up this year?"}},
            {"next_steps", QJsonArray{"Send a one-page ROI for Priya", "Send the invite for Tuesday"}}};
}

void DemoMeeting::install(WireServer &service, std::shared_ptr<LiveClock> clock)
{
    // Every create call returns this fixed id, so the paths below can be registered once, up
    // front.
    const QString id = QString::fromLatin1(sessionID);
    const QString path = QStringLiteral("/sessions/") + id;
    // The last session created: its duration for the end call, the rest for its page.
    auto meeting = std::make_shared<MeetingRecord>();

    // Replaces the whole record, so the end time and transcript of an earlier meeting are gone and
    // the page shows a running meeting again.
    service.setHandler("POST", "/sessions", [clock, meeting, id](const WireRequest &) {
        *meeting = MeetingRecord{clock->now(), QDateTime::currentDateTimeUtc(), {}, 0, {}};
        return WireReply::json(200, QJsonObject{{"id", id},
                                                {"ws_token", "local-live-token"},
                                                {"started_at", meeting->startedAt.toString(Qt::ISODate)},
                                                {"language", "en-US"}});
    });
    // The length counts from the create call, not from the socket's acceptance. A second end call
    // overwrites the end time, length and transcript; a body without a transcript array stores an
    // empty one.
    service.setHandler("POST", path + "/end", [clock, meeting](const WireRequest &request) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(clock->now() - meeting->createdAt);
        meeting->endedAt = QDateTime::currentDateTimeUtc();
        meeting->durationSeconds = seconds.count();
        // The client's lines carry the stored transcript's fields under the same names.
        meeting->transcript = request.json()[QLatin1String("transcript")].toArray();
        return WireReply::json(200, QJsonObject{{"ended_at", meeting->endedAt.toString(Qt::ISODate)},
                                                {"duration_seconds", meeting->durationSeconds},
                                                {"summary", finalSummary()},
                                                {"realtime_finalized", true}});
    });
    // Answers with no content and leaves the record as it is, so the page still returns the
    // meeting afterwards.
    service.setHandler("DELETE", path, [](const WireRequest &) { return WireReply{204, {}}; });

    // The meeting's page, and what the page sends back about it.
    service.setHandler("GET", path, [clock, meeting](const WireRequest &) {
        return WireReply::json(200, detailOf(*meeting, *clock));
    });
    // Reports how many entries the ratings array holds, 0 if there is none, and stores nothing.
    service.setHandler("POST", path + "/suggestion-ratings", [](const WireRequest &request) {
        const qint64 rated = request.json()[QLatin1String("ratings")].toArray().size();
        return WireReply::json(200, QJsonObject{{"suggestions_rated", rated}, {"suggestions_saved", 0}});
    });
    service.setHandler("POST", path + "/feedback", [](const WireRequest &) {
        return WireReply::json(200, QJsonObject{{"last_session_reviewed", true},
                                                {"session_outcome_saved", true},
                                                {"coaching_profile_updated", false}});
    });

    // The catalogue and the one template the bar offers before a start.
    service.setHandler("GET", "/setup-options",
                       [](const WireRequest &) { return WireReply::json(200, catalogue()); });
    // A list of one, whereas the use call below returns the template as a bare object.
    service.setHandler("GET", "/saved-setups",
                       [](const WireRequest &) { return WireReply::json(200, QJsonArray{demoTemplate()}); });
    service.setHandler("POST", QStringLiteral("/saved-setups/%1/use").arg(QLatin1StringView(setupID)),
                       [](const WireRequest &) { return WireReply::json(200, demoTemplate()); });

    // The clock is moved in this last step because the handlers above copy it; moved earlier, they
    // would capture a null pointer.
    service.setSocketRoute(QStringLiteral("/ws/"), socketRoute(std::move(clock)));
}

// The route sends the greeting and the answer to "stop" itself; startScript() adds the beats and
// ends them on that same message. The callback keeps its own share of the clock, so one route can
// start a separate script for each peer.
SocketRoute DemoMeeting::socketRoute(std::shared_ptr<LiveClock> clock)
{
    SocketRoute live;
    live.greeting = {status("listening")};
    live.answersByType.insert(QStringLiteral("stop"), {status("stopped")});
    live.onAccepted = [clock](SocketPeer &peer) { startScript(peer, clock); };
    return live;
}

} // namespace cadro::service
