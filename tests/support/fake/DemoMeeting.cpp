/*
 * Builds a timed script of JSON messages once and plays it to each client whose live socket is
 * accepted, next to fixed HTTP answers for the calls around a meeting. The install step registers
 * the handlers and the socket route; on acceptance the route starts a coroutine that sleeps on the
 * given clock between beats. A cancellation source shared by the peer's text handler and its
 * disconnect and destroy signals ends that coroutine. Create and end share one start time, from
 * which the reported duration is taken.
 */
#include "tests/support/fake/DemoMeeting.h"

#include "CadroCore/common/CancellationToken.h"
#include "CadroCore/common/LiveClock.h"
#include "tests/support/fake/FakeService.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <algorithm>

namespace cadro::test {

namespace {

using std::chrono::milliseconds;

QString compact(const QJsonObject &message)
{
    return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

// Written as the service writes it, "type" first.
QString status(const char *text)
{
    // Not built with compact(): QJsonObject keeps its keys sorted, which would put "status" before
    // "type", and clients of this route in the tests compare the whole text.
    return QStringLiteral(R"({"type":"status","status":"%1"})").arg(QLatin1StringView(text));
}

// Builds the script in the order it is written; beats are sorted by time at the end.
class ScriptWriter {
public:
    // Times are milliseconds from the socket's acceptance. The message is turned into text here,
    // so playing the script only sends ready strings.
    void send(int atMs, const QJsonObject &message) { m_beats.append({milliseconds(atMs), compact(message)}); }

    // A final line, heard first as its opening words a little earlier.
    void line(int atMs, int speaker, const QString &text)
    {
        // The opening is the first half of the words, rounded down: 11 words give 5, so the first
        // line opens as "Thanks for making the time,". The lower bound of 1 keeps a one-word line
        // from opening empty.
        const QStringList words = text.split(u' ');
        const QString opening = words.first(std::max<qsizetype>(1, words.size() / 2)).join(u' ');
        // The opening goes out 1.2 s ahead, so a line at 2500 is first heard at 1300. A line needs
        // a time of at least 1200, or its opening would sort before the acceptance.
        send(atMs - 1200, {{"type", "transcript"}, {"text", opening}, {"is_final", false}, {"speaker", speaker}});
        send(atMs, {{"type", "transcript"}, {"text", text}, {"is_final", true}, {"speaker", speaker}});
        // Counted in the order of the calls, not by time, so a suggestion must be written after
        // the line it refers to and before the next one.
        ++m_finalLines;
    }

    // A suggestion about the last final line, shown as an action or as words to say.
    void suggest(int atMs, const QString &suggestion, const QString &wording, const QString &context)
    {
        // One number ties a suggestion to its timing tag: the first call gives demo-signal-1 and
        // demo-timing-1. The transcript index is the count of final lines so far, so 2 for a
        // suggestion written after the second line. An empty wording selects the "action" variant.
        const int n = ++m_suggestions;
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
        // play() walks the list once and sends a beat that is already due at once, so a beat out
        // of order would arrive late. The stable sort keeps beats of equal time in the order they
        // were written.
        std::stable_sort(m_beats.begin(), m_beats.end(), [](const auto &a, const auto &b) { return a.at < b.at; });
        return m_beats;
    }

private:
    QList<DemoMeeting::Beat> m_beats;
    int m_finalLines = 0;
    int m_suggestions = 0;
};

QList<DemoMeeting::Beat> writeScript()
{
    ScriptWriter w;
    w.send(0, {{"type", "language"}, {"language", "en-US"}, {"language_mode", "auto"},
               {"language_state", "locked"}, {"language_source", "detected"}, {"language_confidence", 0.97}});
    // The map's keys are the speaker numbers of the transcript messages, as strings because JSON
    // keys must be: speaker 1 is shown as Jordan.
    w.send(800, {{"type", "speaker_map"}, {"map", QJsonObject{{"0", "You"}, {"1", "Jordan"}}}});

    w.line(2500, 0, "Thanks for making the time, Jordan. How is the quarter going?");
    w.line(6500, 1, "Busy. We are trying to get forty new hires onboarded before April.");
    // Each suggestion comes two seconds after the line it is about, here 8500 after 6500, and
    // before the opening of the next line at 10800.
    w.suggest(8500, "Ask what happens if onboarding slips past April.", {}, "Deadline");
    w.line(12000, 0, "What does onboarding look like for your team today?");
    w.line(16000, 1, "Mostly spreadsheets and a lot of calls. It does not scale.");
    w.suggest(18000, "Put a number on the cost of the manual process.",
              "How many hours a week does your team spend keeping those spreadsheets current?", "Pain");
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
    // Shares its content with the reply of the end call, so the last summary on the socket and the
    // final one agree.
    w.send(51000, {{"type", "summary"}, {"summary", DemoMeeting::finalSummary()}});
    w.line(55000, 0, "Great, I will send the invite right after this call.");
    return w.finish();
}

// Sends each beat at its time from now until the script ends, the token is cancelled
// (the client's stop, or the connection went) or the peer is gone.
QCoro::Task<> play(QPointer<FakeSocketPeer> peer, std::shared_ptr<LiveClock> clock, CancellationToken stop)
{
    // The parameters are taken by value because the coroutine outlives the call that starts it;
    // its frame keeps the clock and the token alive.
    const LiveClock::Duration start = clock->now();
    for (const DemoMeeting::Beat &beat : DemoMeeting::script()) {
        // Measured from the start rather than from the previous beat, so small delays don't add
        // up. If the clock has gone 800 ms, the beat at 1300 waits 500. A manual clock moved 10 s
        // ahead makes the seven beats up to 8500 due, and the next, at 10800, waits 800 ms.
        const LiveClock::Duration wait = start + beat.at - clock->now();
        if (wait > LiveClock::Duration::zero() && !co_await clock->sleep(wait, stop))
            co_return;
        // Checked again after every wait, since the peer can close or be deleted while the
        // coroutine sleeps; the QPointer then reads as null.
        if (!peer || !peer->isConnected() || stop.isCancelled())
            co_return;
        peer->sendText(beat.text);
    }
}

bool isStop(const QString &text)
{
    // Text that isn't JSON gives a null document and so counts as no stop, as does JSON that isn't
    // an object.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    return document.isObject() && document.object().value(QLatin1String("type")) == QLatin1String("stop");
}

void startScript(FakeSocketPeer &peer, std::shared_ptr<LiveClock> clock)
{
    // Shared, because the handler and the two connections below use it after this function has
    // returned.
    auto running = std::make_shared<CancellationSource>();
    // The route answers the stop with "stopped" before this handler runs; cancelling here,
    // in the same turn, keeps every later beat from following it.
    peer.setTextHandler([running](FakeSocketPeer &, const QString &text) {
        if (isStop(text))
            running->cancel();
    });
    // A pending wait must not outlive the connection (or the service that owns the peer).
    QObject::connect(&peer, &FakeSocketPeer::disconnected, &peer, [running] { running->cancel(); });
    // Covers a peer that is deleted without reporting a disconnect first. The lambda holds only
    // the cancellation source and doesn't touch the peer, which is already being destroyed.
    QObject::connect(&peer, &QObject::destroyed, [running] { running->cancel(); });
    // The task is dropped on purpose: a QCoro task starts at once and runs on without its handle.
    // The beat at 0 is therefore sent before this call returns, and later ones from the event
    // loop.
    play(QPointer<FakeSocketPeer>(&peer), std::move(clock), running->token());
}

QJsonObject option(const char *id, const char *label)
{
    return {{"id", id}, {"label", label}, {"enabled", true}};
}

// What the bar's pickers offer: a few languages, the three styles, goals per mode.
QJsonObject catalogue()
{
    return {{"languages", QJsonArray{option("auto", "Auto-detect"), option("en-US", "English (US)"),
                                     option("en-GB", "English (UK)"), option("de-DE", "German")}},
            {"suggestion_styles", QJsonArray{option("relaxed", "Relaxed"), option("balanced", "Balanced"),
                                             option("confident", "Confident")}},
            {"goals_by_mode", QJsonObject{{"sales", QJsonArray{option("discovery", "Uncover the need"),
                                                               option("next-step", "Agree a next step")}},
                                          {"coldcalling", QJsonArray{option("meeting", "Book a meeting")}}}},
            {"max_selected_goals", 3}};
}

QJsonObject demoTemplate()
{
    // The mode is one of the keys of the catalogue's goals_by_mode, and the goals repeat the
    // labels listed there for "sales", not their ids.
    return {{"id", DemoMeeting::setupID},
            {"name", "Discovery call"},
            {"mode", "sales"},
            {"goals", QJsonArray{"Uncover the need", "Agree a next step"}},
            {"context", "Acme, onboarding forty new hires before April."},
            {"usage_count", 0},
            {"last_used", "Never"}};
}

QString nowText()
{
    // Wall-clock time in UTC, ending in "Z". It doesn't follow the clock given to install(), so
    // under a manual clock these timestamps and the reported duration are unrelated.
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

} // namespace

const QList<DemoMeeting::Beat> &DemoMeeting::script()
{
    // Built on first use and kept until the program ends, so play() can hold references into it
    // across its waits, and several sockets can share it.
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

void DemoMeeting::install(FakeService &service, std::shared_ptr<LiveClock> clock)
{
    // Handlers are registered for this one id, so end and delete answer only for the session that
    // create returns.
    const QString id = QString::fromLatin1(sessionID);
    // When the last session was created, on the clock, for the duration the end reports.
    auto createdAt = std::make_shared<LiveClock::Duration>();

    // A second create overwrites the start time, so the end call measures from the latest one.
    service.setHandler("POST", "/sessions", [clock, createdAt, id](const RecordedRequest &) {
        *createdAt = clock->now();
        return FakeReply::json(200, QJsonObject{{"id", id},
                                                {"ws_token", "local-live-token"},
                                                {"started_at", nowText()},
                                                {"language", "en-US"}});
    });
    service.setHandler("POST", "/sessions/" + id + "/end", [clock, createdAt](const RecordedRequest &) {
        // Cut to whole seconds: created at 5 s and ended at 64.9 s gives 59. Without a create the
        // start is zero on the clock.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(clock->now() - *createdAt);
        // The cast to qint64 names one QJsonValue constructor; a count of type long would fit
        // several equally well.
        return FakeReply::json(200, QJsonObject{{"ended_at", nowText()},
                                                {"duration_seconds", qint64(seconds.count())},
                                                {"summary", finalSummary()},
                                                {"realtime_finalized", true}});
    });
    service.setHandler("DELETE", "/sessions/" + id, [](const RecordedRequest &) { return FakeReply{204, {}}; });

    // The catalogue and the one template the bar offers before a start.
    service.setHandler("GET", "/setup-options",
                       [](const RecordedRequest &) { return FakeReply::json(200, catalogue()); });
    service.setHandler("GET", "/saved-setups",
                       [](const RecordedRequest &) { return FakeReply::json(200, QJsonArray{demoTemplate()}); });
    service.setHandler("POST", QStringLiteral("/saved-setups/%1/use").arg(QLatin1StringView(setupID)),
                       [](const RecordedRequest &) { return FakeReply::json(200, demoTemplate()); });

    FakeSocketRoute live;
    live.greeting = {status("listening")};
    live.answersByType.insert(QStringLiteral("stop"), {status("stopped")});
    // The lambda's copy of the pointer keeps the clock alive as long as the route. Each accepted
    // peer gets its own run of the script, starting from the first beat.
    live.onAccepted = [clock](FakeSocketPeer &peer) { startScript(peer, clock); };
    service.setSocketRoute(QStringLiteral("/ws/"), live);
}

} // namespace cadro::test
