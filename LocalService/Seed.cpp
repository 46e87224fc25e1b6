/*
 * Fills a new demo account from a fixed table of meetings and a few hand-written records. Each
 * table entry becomes a meeting's JSON, with its times worked out backwards from the moment of
 * seeding, so the content looks recent whenever it is made. The account is created first, because
 * the records need its id, and its vote counts come from the same table as the meetings' votes. An
 * existing demo account ends the work before anything is written.
 */
#include "LocalService/Seed.h"

#include "LocalService/MeetingFigures.h"
#include "LocalService/RecordKinds.h"
#include "LocalService/ServiceState.h"

#include <QJsonArray>
#include <QTimeZone>

namespace cadro::local {

namespace {

struct SeedLine {
    // In the table below, 0 is the account's own side and 1 the other party.
    int speaker;
    const char *text;
};

struct SeedSuggestion {
    // A short label such as "Pain", shown beside the suggestion's text and not a passage of the
    // transcript.
    const char *context;
    const char *suggestion;
    const char *vote; // nullptr: not voted on
};

// The times are relative and the lengths in minutes; seededMeeting turns them into dates, seconds
// and offsets.
struct SeedMeeting {
    // Whole days before the day of seeding. With at least 1, the start lies in the past whatever
    // the hour.
    int daysAgo;
    // The hour of the start in UTC, on the full hour.
    int hour;
    const char *mode;
    const char *title;
    int minutes;
    QList<SeedLine> lines;
    QList<SeedSuggestion> suggestions;
    const char *overview;
    QStringList nextSteps;
    QStringList openQuestions;
    // Sets the meeting's "reviewed" flag and also decides whether it has a "feedback" object, so
    // the two agree.
    bool feedbackGiven;
};

const QList<SeedMeeting> &seedMeetings()
{
    // Built on the first call and shared after that. The position in this list gives a meeting its
    // number, so a new entry in the middle shifts the ids of those after it.
    static const QList<SeedMeeting> meetings = {
        {1, 10, "sales", "Renewal with Northwind", 31,
         {{0, "Thanks for joining. How has the rollout gone since March?"},
          {1, "Mostly well, but the finance team still exports everything by hand."},
          {0, "What would it mean for them if that export went away?"},
          {1, "Probably two days a month back. They would love that."},
          {0, "Could we look at the finance add-on together next week?"},
          {1, "Yes, let's do Thursday."}},
         {{"Pain", "Ask how many people do the export each month.", "up"},
          {"Next step", "Propose a short demo of the finance add-on.", nullptr}},
         "Northwind renews; finance still exports by hand and wants the add-on shown.",
         {"Demo the finance add-on on Thursday"}, {"Who owns the finance budget?"}, false},
        {4, 15, "coldcalling", "Cold call: Fabrikam", 6,
         {{0, "Hi Dana, this is Alex from Cadro. Did I catch you at a bad time?"},
          {1, "I have two minutes."},
          {0, "Teams like yours lose hours on call notes. Is that true for you?"},
          {1, "Not really our problem right now."}},
         {{"Objection", "Acknowledge, then ask what is a priority this quarter.", "down"}},
         "Dana has no pressing need for call notes this quarter.", {}, {"What is Fabrikam's priority this quarter?"},
         true},
        {9, 11, "sales", "Discovery with Contoso", 42,
         {{0, "What made you look at new tools this quarter?"},
          {1, "Our reps spend their evenings on CRM updates."},
          {0, "How many reps, and how long does it take each?"},
          {1, "Twenty reps, an hour a day at least."},
          {0, "If that hour went back to selling, what would change?"},
          {1, "Pipeline, obviously. My VP would notice."},
          {0, "Should we bring your VP into the next conversation?"},
          {1, "I will ask her. Send me a summary first."}},
         {{"Quantify", "Put a number on the hours lost per week.", "up"},
          {"Decision maker", "Ask who else would weigh in.", "up"},
          {"Next step", "Offer to send a one-page summary for the VP.", nullptr}},
         "Contoso's twenty reps lose an hour a day to CRM updates; the VP decides.",
         {"Send a one-page summary", "Book a call with the VP"}, {"What budget is available?"}, false},
        {16, 9, "sales", "Intro call with Acme", 24,
         {{0, "Thanks for making the time."},
          {1, "Happy to. We need this live by April."},
          {0, "What happens if April slips?"},
          {1, "We miss the hiring wave. That would hurt."}},
         {{"Deadline", "Ask what happens if April slips.", "up"}},
         "Acme wants a pilot in April.", {"Send the pilot plan"}, {"Who is the budget owner?"}, false},
    };
    return meetings;
}

QJsonObject seededMeeting(const SeedMeeting &seed, const QDateTime &now, int index)
{
    // Seeded on 20 May, the entry with 4 days and hour 15 starts on 16 May at 15:00 UTC.
    const QDateTime started(now.date().addDays(-seed.daysAgo), QTime(seed.hour, 0), Qt::UTC);
    const qint64 seconds = qint64(seed.minutes) * 60;
    QJsonArray transcript;
    // The lines are spread evenly, with one gap more than there are lines, so none falls on the
    // very start or end. Four lines in 6 minutes (360000 ms) stand at 72000, 144000, 216000 and
    // 288000. Sequence numbers count from 1.
    for (qsizetype i = 0; i < seed.lines.size(); ++i)
        transcript.append(QJsonObject{{"sequence", i + 1},
                                      {"speaker", seed.lines[i].speaker},
                                      {"text", seed.lines[i].text},
                                      {"offset_ms", seconds * 1000 * (i + 1) / (seed.lines.size() + 1)}});
    QJsonArray signalList;
    for (qsizetype i = 0; i < seed.suggestions.size(); ++i) {
        const SeedSuggestion &s = seed.suggestions[i];
        // Suggestions are spread in the same way, but as absolute times. In the 31-minute meeting
        // from 10:00, two suggestions fall 620 and 1240 seconds after the start, at 10:10:20 and
        // 10:20:40. The id holds the meeting's number too, so it differs between meetings.
        QJsonObject signal{{"id", QStringLiteral("seed-%1-signal-%2").arg(index).arg(i + 1)},
                           {"suggestion", s.suggestion},
                           {"context", s.context},
                           {"saved", false},
                           {"created_at", started.addSecs(seconds * (i + 1) / (seed.suggestions.size() + 1))
                                              .toString(Qt::ISODate)},
                           {"signal_type", "suggestion"}};
        // A suggestion without a vote gets no "vote" key at all, not a null one.
        if (s.vote)
            signal.insert("vote", s.vote);
        signalList.append(signal);
    }
    QJsonObject meeting{{"id", QStringLiteral("seed-meeting-%1").arg(index)},
                        {"mode", seed.mode},
                        {"title", seed.title},
                        {"started_at", started.toString(Qt::ISODate)},
                        {"ended_at", started.addSecs(seconds).toString(Qt::ISODate)},
                        {"duration_seconds", seconds},
                        {"transcript", transcript},
                        {"signals", signalList},
                        {"summary", QJsonObject{{"overview", seed.overview},
                                                {"next_steps", QJsonArray::fromStringList(seed.nextSteps)},
                                                {"open_questions", QJsonArray::fromStringList(seed.openQuestions)}}},
                        {"reviewed", seed.feedbackGiven}};
    if (seed.feedbackGiven)
        meeting.insert("feedback", QJsonObject{{"quality", "okay"}, {"outcome", "undecided"}, {"skipped", false}});
    // Called last, when the transcript, signals and any feedback are in place. It is given the
    // meeting's end as its time, not the moment of seeding.
    MeetingFigures::analyse(meeting, started.addSecs(seconds));
    return meeting;
}

// The time given becomes the record's creation time, which decides its place in the newest-first
// list.
void insertAt(ServiceState &state, const QString &kind, qint64 account, const QDateTime &at, const QJsonObject &body)
{
    state.records.insert(kind, account, at.toMSecsSinceEpoch(), body);
}

} // namespace

void seedDemoAccount(ServiceState &state)
{
    // This makes it harmless to call on every start, and a seeded record the user has deleted does
    // not come back.
    if (state.accounts.byEmail(QString::fromLatin1(kDemoEmail)))
        return;
    // Read once, so that all dates below count back from the same moment.
    const QDateTime now = state.now();
    Account demo = state.accounts.create(QString::fromLatin1(kDemoEmail), QStringLiteral("Demo User"),
                                         QString::fromLatin1(kDemoPassword), true, false);
    demo.profile = {{"conversation_profile", QJsonObject{{"role", "Account executive"}, {"goal", "Close more deals"}}},
                    {"learn", true},
                    {"frequency", "balanced"}};
    // Counting the table's own votes keeps the account's totals in step with its meetings: the
    // entries above add 4 likes and 1 reject. The view compares the characters, where a plain
    // pointer comparison would compare addresses.
    for (const SeedMeeting &seed : seedMeetings())
        for (const SeedSuggestion &suggestion : seed.suggestions)
            if (suggestion.vote)
                (QByteArrayView(suggestion.vote) == "up" ? demo.likesCount : demo.rejectsCount) += 1;
    // The profile and the counts were changed on a local copy and are written to the store here.
    state.accounts.save(demo);

    // Raised before use, so the first meeting is seed-meeting-1.
    int index = 0;
    for (const SeedMeeting &seed : seedMeetings()) {
        const QJsonObject meeting = seededMeeting(seed, now, ++index);
        // The creation time is read back from the meeting's own "started_at", so the list follows
        // the order in which the meetings took place and not the order of insertion.
        insertAt(state, RecordKind::meeting, demo.id,
                 QDateTime::fromString(meeting.value("started_at").toString(), Qt::ISODate), meeting);
    }
    // The use figures of both templates fit the meetings above: one cold call, 4 days ago, and
    // three sales meetings, the latest 1 day ago. A change to the table should be carried over
    // here.
    insertAt(state, RecordKind::setup, demo.id, now.addDays(-20),
             {{"id", "seed-setup-cold"},
              {"name", "Cold call opener"},
              {"mode", "coldcalling"},
              {"goals", QJsonArray{"Book a meeting"}},
              {"context", "Mid-size logistics companies; lead with the cost of manual notes."},
              {"usage_count", 1},
              {"last_used_at", now.addDays(-4).toString(Qt::ISODate)}});
    // Created a day after the other template, so it is listed first.
    insertAt(state, RecordKind::setup, demo.id, now.addDays(-19),
             {{"id", "seed-setup-discovery"},
              {"name", "Discovery call"},
              {"mode", "sales"},
              {"goals", QJsonArray{"Uncover the need", "Agree a next step"}},
              {"context", "Acme, onboarding forty new hires before April."},
              {"usage_count", 3},
              {"last_used_at", now.addDays(-1).toString(Qt::ISODate)}});
    insertAt(state, RecordKind::scenario, demo.id, now.addDays(-10),
             {{"id", "seed-scenario-renewal"},
              {"title", "Renewal at risk"},
              {"description", "A customer who is weighing a cheaper tool."},
              {"prospect_opener", "Honestly, we are looking at other options."},
              {"context_label", "Custom"},
              {"user_defined", true},
              {"prompt", "You are a customer whose renewal is due next month."}});
    insertAt(state, RecordKind::personality, demo.id, now.addDays(-10),
             {{"id", "seed-personality-sceptic"},
              {"title", "The sceptic"},
              {"description", "Doubts every claim and asks for proof."},
              {"prompt", "Question every number you hear."}});
    // "languages" and "language_labels" run in parallel, one label for each code.
    insertAt(state, RecordKind::voicePreset, demo.id, now.addDays(-8),
             {{"id", "seed-voice-brisk"},
              {"provider", "local"},
              {"voice_id", "brisk"},
              {"name", "Brisk"},
              {"languages", QJsonArray{"en"}},
              {"language_labels", QJsonArray{"English"}},
              {"accents", QJsonArray{"British"}},
              {"gender", "male"},
              {"age", "young"},
              {"description", "Short answers, always busy."},
              {"tags", QJsonArray{"conversational"}}});
}

} // namespace cadro::local
