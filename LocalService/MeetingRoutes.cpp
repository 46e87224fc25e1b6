/*
 * Answers the calls about meetings by reading and rewriting one JSON record per meeting, looked up
 * by account and id. A meeting is created with an empty transcript and no signals, completed once
 * when it ends, and read afterwards by the list, page and home calls. The presence of ended_at
 * marks a finished meeting: it decides what the history lists and whether another end changes
 * anything. Votes and feedback rewrite the same record, and votes also move counters on the
 * account. A failed check leaves through refuse before anything is stored.
 */
#include "LocalService/MeetingRoutes.h"

#include "LocalService/MeetingFigures.h"
#include "LocalService/Refusal.h"
#include "LocalService/Router.h"
#include "LocalService/ServiceState.h"
#include "LocalService/RecordKinds.h"
#include "LocalService/SocketTokens.h"
#include "LocalService/TemplateRoutes.h"
#include "ServiceKit/DemoMeeting.h"
#include "ServiceKit/WireRequest.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace cadro::local {

namespace {

// Shared by the record lookups and the delete call, so a missing meeting reads the same from each
// of them.
const QString kMeetingNotFound = QStringLiteral("Session not found");

// The running summary the script had sent by `length` into the meeting, if any.
std::optional<QJsonObject> scriptSummaryWithin(std::chrono::seconds length)
{
    // Stays empty when the meeting ended before the first summary; otherwise a later summary
    // replaces an earlier one, so the last one in time wins.
    std::optional<QJsonObject> summary;
    for (const service::DemoMeeting::Beat &beat : service::DemoMeeting::script()) {
        // Stopping here relies on the script being in time order. With beats at 5, 20 and 40
        // seconds and a length of 20, the first two count, because a beat exactly at the end is
        // still included.
        if (beat.at > length)
            break;
        // Text that isn't a JSON object parses to an empty object, whose type matches nothing, so
        // such a beat is passed over.
        const QJsonObject message = QJsonDocument::fromJson(beat.text.toUtf8()).object();
        if (message.value("type").toString() == u"summary")
            summary = message.value("summary").toObject();
    }
    return summary;
}

service::WireReply startMeeting(const Call &call)
{
    const Account account = call.account();
    if (account.isGuest)
        refuse(403, QStringLiteral("Create an account to start a meeting."), QStringLiteral("registration_required"));
    const JsonInput body = call.body();
    const QString mode = body.text("mode");
    // Checked before the insert below, so the title choice there has just two modes to tell apart.
    if (mode != u"sales" && mode != u"coldcalling")
        refuse(422, QStringLiteral("Field \"mode\" must be \"sales\" or \"coldcalling\"."),
               QStringLiteral("validation_error"));
    const QJsonObject settings = body.optionalObject("settings").value_or(QJsonObject{});
    const QDateTime now = call.state.now();
    const QString id = RecordStore::newId(QStringLiteral("meeting-"));
    // The record keeps only the hash; the token itself goes out once, in this reply, and can't be
    // read back from the stored meeting.
    const SocketTokens::Issued token = SocketTokens::issue();
    const QString language = settings.value("language").toString();
    call.state.records.insert(RecordKind::meeting, account.id, now.toMSecsSinceEpoch(),
                              {{"id", id},
                               {"mode", mode},
                               {"title", mode == u"sales" ? QStringLiteral("Call with Jordan")
                                                          : QStringLiteral("Cold call with Jordan")},
                               {"started_at", now.toString(Qt::ISODate)},
                               {"duration_seconds", 0},
                               {"settings", settings},
                               {"transcript", QJsonArray{}},
                               {"signals", QJsonArray{}},
                               {"ws_token_hash", token.hash}});
    // An empty or "auto" language is answered as en-US, while "de-DE" would come back unchanged.
    // The stored settings keep what the client sent.
    return jsonReply(QJsonObject{{"id", id},
                                 {"ws_token", token.token},
                                 {"started_at", now.toString(Qt::ISODate)},
                                 {"language", language.isEmpty() || language == u"auto" ? QStringLiteral("en-US")
                                                                                        : language}});
}

// Builds the reply from the record alone, which is what lets a repeated end return the first one's
// values. The summary key is left out, not sent empty, when the meeting has none.
QJsonObject endAnswer(const QJsonObject &meeting)
{
    QJsonObject answer{{"ended_at", meeting.value("ended_at")},
                       {"duration_seconds", meeting.value("duration_seconds")},
                       {"realtime_finalized", true}};
    if (meeting.contains("summary"))
        answer.insert("summary", meeting.value("summary"));
    return answer;
}

// Keeps the meeting with the transcript the client sends, the suggestions and summary the
// script played up to its end, and its analysis, ready a few seconds later. A second end
// (the client retries after a lost answer) gets the first one's answer.
service::WireReply endMeeting(const Call &call)
{
    const Account account = call.account();
    QJsonObject meeting = call.state.records.get(RecordKind::meeting, account.id, call.id(), kMeetingNotFound);
    const JsonInput body = call.body();
    const QJsonArray transcript = body.has("transcript") ? body.array("transcript") : QJsonArray{};
    // Must come before the changes below: running them again would stretch the duration and
    // replace the signals, losing votes already stored in them.
    if (meeting.contains("ended_at"))
        return jsonReply(endAnswer(meeting));

    const QDateTime now = call.state.now();
    const QDateTime started = QDateTime::fromString(meeting.value("started_at").toString(), Qt::ISODate);
    // Whole seconds, since started_at is stored without milliseconds: a start at 10:00:00.900 is
    // kept as 10:00:00, so an end at 10:00:10.100 gives 10. The floor of zero covers a clock set
    // back in between.
    const std::chrono::seconds length{std::max<qint64>(0, started.secsTo(now))};
    QJsonArray lines;
    // Entries that aren't objects are dropped silently, without refusing the whole end call.
    for (const QJsonValue &line : transcript)
        if (line.isObject())
            lines.append(line);
    meeting.insert("ended_at", now.toString(Qt::ISODate));
    meeting.insert("duration_seconds", qint64(length.count()));
    meeting.insert("transcript", lines);
    meeting.insert("signals", service::DemoMeeting::suggestionsWithin(length, started));
    if (const auto summary = scriptSummaryWithin(length))
        meeting.insert("summary", *summary);
    meeting.insert("reviewed", false);
    // The token hash belongs to the running meeting, so the finished record no longer carries it.
    meeting.remove("ws_token_hash");
    // Runs after the transcript, signals and summary are in place because it works from them. It
    // is computed now and only dated later: with a delay of 5, an end at 10:00:00 is ready from
    // 10:00:05.
    MeetingFigures::analyse(meeting, now.addSecs(call.state.options.analysisDelaySeconds));
    call.state.records.update(RecordKind::meeting, account.id, meeting);
    return jsonReply(endAnswer(meeting));
}

service::WireReply listMeetings(const Call &call)
{
    // A meeting joins the history once it has ended.
    QJsonArray entries;
    for (const QJsonObject &meeting : call.state.records.list(RecordKind::meeting, call.account().id))
        if (meeting.contains("ended_at"))
            entries.append(MeetingFigures::listEntry(meeting));
    return jsonReply(entries);
}

// Unlike the list, this doesn't look at ended_at, so a meeting still running has a page too.
service::WireReply meetingPage(const Call &call)
{
    return jsonReply(MeetingFigures::detail(
        call.state.records.get(RecordKind::meeting, call.account().id, call.id(), kMeetingNotFound), call.state.now()));
}

service::WireReply deleteMeeting(const Call &call)
{
    // Nothing removed means no such meeting for this account, so deleting the same id twice gives
    // 404 the second time.
    if (!call.state.records.remove(RecordKind::meeting, call.account().id, call.id()))
        refuse(404, kMeetingNotFound, QStringLiteral("not_found"));
    return noContent();
}

service::WireReply deleteAllMeetings(const Call &call)
{
    // An account without meetings gets the same empty reply; there is no not-found case here.
    call.state.records.removeAll(RecordKind::meeting, call.account().id);
    return noContent();
}

// Votes change the meeting's suggestions and move the account's personalization counts
// by the difference: a changed vote moves one count down and the other up.
service::WireReply rateSuggestions(const Call &call)
{
    Account account = call.account();
    QJsonObject meeting = call.state.records.get(RecordKind::meeting, account.id, call.id(), kMeetingNotFound);
    const QJsonArray ratings = call.body().array("ratings");
    QJsonArray signalList = meeting.value("signals").toArray();
    // Counts stop at zero, and a value other than "up" or "down", including a missing vote,
    // changes neither count.
    const auto countVote = [&account](const QJsonValue &vote, qint64 by) {
        if (vote.toString() == u"up")
            account.likesCount = std::max<qint64>(0, account.likesCount + by);
        else if (vote.toString() == u"down")
            account.rejectsCount = std::max<qint64>(0, account.rejectsCount + by);
    };
    // The ratings work on local copies of the signals and the account. If the third of three is
    // refused, the first two aren't stored either.
    for (const QJsonValue &value : ratings) {
        if (!value.isObject())
            refuse(422, QStringLiteral("Each rating must be an object."), QStringLiteral("validation_error"));
        const JsonInput rating(value.toObject());
        const QString id = rating.text("id");
        const auto vote = rating.optionalText("rating");
        if (vote && *vote != u"up" && *vote != u"down" && *vote != u"clear")
            refuse(422, QStringLiteral("Field \"rating\" must be \"up\", \"down\" or \"clear\"."),
                   QStringLiteral("validation_error"));
        auto it = std::find_if(signalList.begin(), signalList.end(),
                               [&id](const QJsonValue &signal) { return signal.toObject().value("id") == id; });
        if (it == signalList.end())
            refuse(404, QStringLiteral("Suggestion not found"), QStringLiteral("not_found"));
        QJsonObject signal = it->toObject();
        if (vote) {
            // The old vote is taken back before the new one counts. With 3 likes and 1 reject,
            // going from up to down gives 2 and 2, and repeating up goes 3, 2, 3.
            countVote(signal.value("vote"), -1);
            if (*vote == u"clear") {
                signal.remove("vote");
            } else {
                signal.insert("vote", *vote);
                countVote(*vote, +1);
            }
        }
        // Saved flag and reason are independent of the vote, so a rating may carry them alone;
        // absent fields leave the stored ones as they are.
        if (const auto saved = rating.optionalBoolean("saved"))
            signal.insert("saved", *saved);
        if (const auto reason = rating.optionalText("reason"))
            signal.insert("reason", *reason);
        *it = signal;
    }
    // The array was copied out of the meeting, so the changes reach the record only by putting it
    // back.
    meeting.insert("signals", signalList);
    call.state.records.update(RecordKind::meeting, account.id, meeting);
    call.state.accounts.save(account);
    // Totals cover the meeting's whole signal list, not just the suggestions rated in this call.
    qint64 rated = 0, saved = 0;
    for (const QJsonValue &signal : signalList) {
        rated += signal.toObject().value("vote").isString() ? 1 : 0;
        saved += signal.toObject().value("saved").toBool() ? 1 : 0;
    }
    return jsonReply(QJsonObject{{"suggestions_rated", rated}, {"suggestions_saved", saved}});
}

service::WireReply giveFeedback(const Call &call)
{
    const Account account = call.account();
    QJsonObject meeting = call.state.records.get(RecordKind::meeting, account.id, call.id(), kMeetingNotFound);
    const JsonInput body = call.body();
    const bool skipped = body.optionalBoolean("skipped").value_or(false);
    const QString quality = body.optionalText("quality").value_or(QString());
    const QString outcome = body.optionalText("outcome").value_or(QString());
    // Replaces earlier feedback as a whole, so a field left out this time becomes empty.
    meeting.insert("feedback", QJsonObject{{"quality", quality},
                                           {"outcome", outcome},
                                           {"skipped", skipped},
                                           {"given_at", call.state.now().toString(Qt::ISODate)}});
    // Skipping counts as reviewed as well; only the two flags in the answer tell the difference.
    // An outcome sent along with skipped set is stored, yet reported as not saved.
    meeting.insert("reviewed", true);
    call.state.records.update(RecordKind::meeting, account.id, meeting);
    return jsonReply(QJsonObject{{"last_session_reviewed", true},
                                 {"session_outcome_saved", !skipped && !outcome.isEmpty()},
                                 {"coaching_profile_updated", !skipped && !quality.isEmpty()}});
}

service::WireReply homeFigures(const Call &call)
{
    const Account account = call.account();
    return jsonReply(MeetingFigures::home(call.state.records.list(RecordKind::meeting, account.id),
                                          listedTemplates(call.state, account.id), call.state.now()));
}

} // namespace

// The {} part of a path is the meeting id that handlers read through call.id().
void addMeetingRoutes(Router &router)
{
    router.add("POST", "/sessions", startMeeting);
    router.add("GET", "/sessions", listMeetings);
    router.add("DELETE", "/sessions", deleteAllMeetings);
    router.add("GET", "/sessions/{}", meetingPage);
    router.add("DELETE", "/sessions/{}", deleteMeeting);
    router.add("POST", "/sessions/{}/end", endMeeting);
    router.add("POST", "/sessions/{}/suggestion-ratings", rateSuggestions);
    router.add("POST", "/sessions/{}/feedback", giveFeedback);
    router.add("GET", "/home", homeFigures);
}

} // namespace cadro::local
