// One meeting's page model against the fake service: the load and its seeded votes, the
// feedback choices, what each vote sends, the submit's order and failures, and the copied
// summary.
#include "Cadro/history/SessionDetailModel.h"
#include "tests/panel/PanelFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

using namespace cadro;
using namespace cadro::history;
using namespace cadro::panel;
using namespace std::chrono_literals;
using cadro::test::FakeReply;
using cadro::test::PanelTest;
using cadro::test::waitUntil;
using Rating = SuggestionRating::Rating;
using Vote = SessionDetailModel::Vote;

namespace cadro {
// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the namespace of
// the type it prints. An absent rating shows as -1 and an absent reason as none without quotes,
// which keeps a missing reason apart from an empty one in a failure message.
inline void PrintTo(const SuggestionRating &r, std::ostream *os)
{
    *os << "SuggestionRating(" << r.id.toStdString() << ", "
        << (r.rating ? int(*r.rating) : -1) << ", " << (r.reason ? "\"" + r.reason->toStdString() + "\"" : "none")
        << ")";
}
} // namespace cadro
namespace cadro::panel {
// Lives in cadro::panel because FeedbackState does; from the enclosing namespace the lookup would
// not find it. The kind prints as its enum number, with the message in quotes beside it.
inline void PrintTo(const FeedbackState &s, std::ostream *os)
{
    *os << "FeedbackState(" << int(s.kind) << ", \"" << s.message.toStdString() << "\")";
}
} // namespace cadro::panel

namespace {

// A stored suggestion; a null vote leaves the key out.
QJsonObject signal(const QString &id, const QJsonValue &vote = QJsonValue())
{
    QJsonObject object{{"id", id}, {"suggestion", "Ask about " + id}, {"context", "Context"}};
    // The test is for JSON null, not for emptiness: signal("s5", "") still writes an empty vote,
    // and signal("s7", 1) writes a number. The load tests need both kinds of odd value to reach
    // the model.
    if (!vote.isNull())
        object.insert("vote", vote);
    return object;
}

QJsonObject option(const QString &id, bool enabled = true)
{
    return {{"id", id}, {"label", id.toUpper()}, {"enabled", enabled}};
}

// Keeps the order of the options, so a comparison with an expected list checks the order as well
// as which options were kept.
QStringList idsOf(const QList<SetupOption> &options)
{
    QStringList ids;
    for (const SetupOption &o : options)
        ids << o.id;
    return ids;
}

// Adds to the panel fixture a detail model wired to the fake service, builders for the JSON the
// service returns, and readers for the bodies the model posted. A test queues its replies first,
// then runs load or submit to its end, and compares the recorded requests with the expected
// bodies.
class SessionDetailTest : public PanelTest {
protected:
    // Builds the model without loading it, so a test can queue or hold replies before it calls
    // load. The model gets the fixture's clock, which lets a test move the time of the copied
    // label by hand.
    std::unique_ptr<SessionDetailModel> make(const QString &id = "m1")
    {
        return std::make_unique<SessionDetailModel>(id, model->history(), model->sessionsAPI(),
                                                    clock);
    }

    // There is no start time, so the labels made from this meeting have no day or hour. The 1440
    // seconds read as 24 min, and the default mode matches the one feedbackBody expects.
    static QJsonObject meeting(const QString &id, const QJsonArray &signalList, const QString &mode = "sales")
    {
        return {{"id", id}, {"mode", mode}, {"title", "Intro call"}, {"duration_seconds", 1440},
                {"signals", signalList}};
    }

    // The page as it opens: the meeting (with these signals) and a catalogue with two
    // choices in each group.
    std::unique_ptr<SessionDetailModel> opened(const QJsonArray &signalList)
    {
        fake.enqueue("GET", "/sessions/m1", FakeReply::json(200, meeting("m1", signalList)));
        fake.enqueue("GET", "/setup-options", FakeReply::json(200, catalogue()));
        auto detail = make();
        // These checks are EXPECT and not ASSERT because an ASSERT returns from a void function
        // only, and this one returns the model.
        EXPECT_TRUE(finish(detail->load()));
        EXPECT_EQ(detail->state(), LoadState::loaded());
        EXPECT_TRUE(detail->showsFeedback());
        return detail;
    }

    // The outcomes stand under default alone, so a sales meeting reaches o1 and o2 through the
    // fallback for modes without a key of their own.
    static QJsonObject catalogue()
    {
        return {{"feedback_quality_options", QJsonArray{option("q1"), option("q2")}},
                {"feedback_outcomes_by_mode", QJsonObject{{"default", QJsonArray{option("o1"), option("o2")}}}}};
    }

    // True means that the submit ran to its end, not that it saved anything: it also holds after a
    // failed request and when nothing was sent. Tests check feedback() for the outcome.
    bool submitted(SessionDetailModel &detail, bool skipped) { return finish(detail.submit(skipped)); }

    // Keeps one entry per request, repeats included, so a retry shows up as a second, equal body.
    QList<QJsonObject> bodies(const QString &method, const QString &path) const
    {
        QList<QJsonObject> list;
        for (const auto &request : fake.requests(method, path))
            list << request.json().toObject();
        return list;
    }
    QList<QJsonObject> ratingBodies() const { return bodies("POST", "/sessions/m1/suggestion-ratings"); }
    QList<QJsonObject> feedbackBodies() const { return bodies("POST", "/sessions/m1/feedback"); }

    static QJsonObject feedbackBody(const QString &quality, const QString &outcome, bool skipped)
    {
        return {{"mode", "sales"}, {"quality", quality}, {"outcome", outcome}, {"skipped", skipped}};
    }
    // The count is taken from the array, so a cleared vote counts too: one clear and one up give a
    // rated_count of 2.
    static QJsonObject ratingsBody(const QJsonArray &ratings)
    {
        return {{"rated_count", ratings.size()}, {"ratings", ratings}};
    }
};

// --- Load -----------------------------------------------------------------------------------

TEST_F(SessionDetailTest, ASecondLoadWhileOneRunsSendsNothing)
{
    const auto hold = fake.enqueueHeld("GET", "/sessions/m1", FakeReply::json(200, meeting("m1", {})));
    auto detail = make();
    auto first = start(detail->load());
    // Waits until the first request has reached the fake, so the second load surely starts while
    // the first is under way.
    ASSERT_TRUE(hold->waitForArrivals(1));
    EXPECT_EQ(detail->state(), LoadState::loading());
    auto second = start(detail->load());
    // The second load ends while the first reply is still held back. It returns at once instead of
    // waiting for the running load.
    ASSERT_TRUE(waitUntil([&] { return second.finished(); }));
    hold->release();
    ASSERT_TRUE(waitUntil([&] { return first.finished(); }));
    EXPECT_EQ(fake.requestCount("GET", "/sessions/m1"), 1);
    EXPECT_EQ(detail->state(), LoadState::loaded());
}

TEST_F(SessionDetailTest, AFailedLoadKeepsItsMessageUntilARetryLoads)
{
    fake.enqueue("GET", "/sessions/m1", FakeReply::error(500, "Server down"));
    auto detail = make();
    ASSERT_TRUE(finish(detail->load()));
    EXPECT_EQ(detail->state(), LoadState::failed("Server down"));
    EXPECT_FALSE(detail->hasDetail());
    // Without a loaded meeting the summary is empty text, so asking for it before or after a
    // failed load is allowed.
    EXPECT_EQ(detail->summaryText(), QString());

    // The retry runs on the same model, which shows that a failed state does not block a later
    // load.
    fake.enqueue("GET", "/sessions/m1", FakeReply::json(200, meeting("m1", {})));
    ASSERT_TRUE(finish(detail->load()));
    EXPECT_EQ(detail->state(), LoadState::loaded());
    EXPECT_EQ(detail->detail()->session.id, "m1");
}

TEST_F(SessionDetailTest, OnlyStoredUpAndDownStartAsVotes)
{
    // Only the exact lower-case strings up and down count. The other five are a clear, a wrong
    // case, an empty string, a missing key and a number, and each leaves its signal without a
    // vote.
    auto detail = opened({signal("s1", "up"), signal("s2", "down"), signal("s3", "clear"), signal("s4", "UP"),
                          signal("s5", ""), signal("s6"), signal("s7", 1)});
    const QHash<QString, Rating> seeded{{"s1", Rating::Up}, {"s2", Rating::Down}};
    EXPECT_EQ(detail->votes(), seeded);
    // The model keeps two maps: the votes as the user sees them and the votes the service is known
    // to have. Both start equal, and the ratings to send come from comparing them.
    EXPECT_EQ(detail->originalVotes(), seeded);
    // Nothing to send until something changes.
    EXPECT_TRUE(detail->changedRatings().isEmpty());
}

TEST_F(SessionDetailTest, TheCatalogueComesAfterTheMeetingAndOnlyOnce)
{
    fake.enqueue("GET", "/sessions/m1", FakeReply::json(200, meeting("m1", {})));
    const auto held = fake.enqueueHeld("GET", "/setup-options", FakeReply::json(200, catalogue()));
    auto detail = make();
    auto loading = start(detail->load());
    // The request for the catalogue goes out only after the meeting's reply has been taken in, so
    // its arrival is the moment to look at the half-loaded page.
    ASSERT_TRUE(held->waitForArrivals(1));
    // The meeting shows while its feedback choices are still on their way.
    EXPECT_EQ(detail->state(), LoadState::loaded());
    EXPECT_TRUE(detail->hasDetail());
    EXPECT_FALSE(detail->showsFeedback());
    held->release();
    ASSERT_TRUE(waitUntil([&] { return loading.finished(); }));
    EXPECT_TRUE(detail->showsFeedback());

    // Only the meeting gets a new reply for the second load, since the model keeps the catalogue
    // it already has.
    fake.enqueue("GET", "/sessions/m1", FakeReply::json(200, meeting("m1", {})));
    ASSERT_TRUE(finish(detail->load()));
    EXPECT_EQ(fake.requestCount("GET", "/setup-options"), 1);
}

TEST_F(SessionDetailTest, TheOptionsFollowTheCatalogueAndTheMeetingsMode)
{
    struct Case {
        const char *name;
        QString mode;
        QJsonValue catalogue; // undefined: the catalogue fetch fails
        QStringList qualities;
        QStringList outcomes;
    };
    // The disabled entry sits between two enabled ones, so the expected q1, q2 shows that it is
    // dropped and the order of the rest kept.
    const QJsonArray qualities{option("q1"), option("off", false), option("q2")};
    const QList<Case> cases{
        {"no catalogue", "sales", QJsonValue(QJsonValue::Undefined), {}, {}},
        {"the mode's own empty list wins over default", "sales",
         QJsonObject{{"feedback_quality_options", qualities},
                     {"feedback_outcomes_by_mode",
                      QJsonObject{{"sales", QJsonArray{}}, {"default", QJsonArray{option("o1")}}}}},
         {"q1", "q2"},
         {}},
        {"a mode without a key takes default", "coldcalling",
         QJsonObject{{"feedback_quality_options", qualities},
                     {"feedback_outcomes_by_mode",
                      QJsonObject{{"sales", QJsonArray{option("won")}},
                                  {"default", QJsonArray{option("o1"), option("gone", false)}}}}},
         {"q1", "q2"},
         {"o1"}},
        {"the mode's own list, disabled entries dropped", "sales",
         QJsonObject{{"feedback_quality_options", qualities},
                     {"feedback_outcomes_by_mode",
                      QJsonObject{{"sales", QJsonArray{option("lost", false), option("won")}}}}},
         {"q1", "q2"},
         {"won"}},
        {"neither the mode nor default", "sales",
         QJsonObject{{"feedback_quality_options", qualities},
                     {"feedback_outcomes_by_mode", QJsonObject{{"coldcalling", QJsonArray{option("o1")}}}}},
         {"q1", "q2"},
         {}},
    };
    // Each case needs a new model, because a model that has its catalogue does not fetch it again
    // and would answer with the options of the case before.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fake.enqueue("GET", "/sessions/m1", FakeReply::json(200, meeting("m1", {}, c.mode)));
        fake.enqueue("GET", "/setup-options", c.catalogue.isUndefined() ? FakeReply::error(500, "No")
                                                                           : FakeReply::json(200, c.catalogue));
        auto detail = make();
        ASSERT_TRUE(finish(detail->load()));
        EXPECT_EQ(idsOf(detail->qualityOptions()), c.qualities);
        EXPECT_EQ(idsOf(detail->outcomeOptions()), c.outcomes);
        // The feedback form needs at least one choice in both groups. Of the five cases only the
        // third and fourth have that; the second has qualities but an empty outcome list, so it
        // shows no form.
        EXPECT_EQ(detail->showsFeedback(), !c.qualities.isEmpty() && !c.outcomes.isEmpty());
    }
}

// --- Votes ----------------------------------------------------------------------------------

TEST_F(SessionDetailTest, WhatEachVoteSends)
{
    // s1 had "up" and s2 "down" at the service; s3 had nothing.
    const QJsonArray stored{signal("s1", "up"), signal("s2", "down"), signal("s3")};
    QString longReason;
    // Builds 300 passes of two visible characters, 600 in all. The accented e takes 2 UTF-16 units
    // and the thumb with its skin tone 4, so the whole text has 1800 units.
    for (int i = 0; i < 300; ++i)
        longReason += QStringLiteral("e\u0301") + QString::fromUtf8("👍🏽"); // two clusters, 6 code units
    // 500 characters are 250 passes, and 250 times 6 gives 1500 units. A limit counted in code
    // units would stop after 83 passes and one accented e, far short of this.
    const QString firstFiveHundred = longReason.left(250 * 6);
    // One row of the table: what the user does on a freshly opened page, the signal to look at
    // afterwards, and the rating expected for it. An empty optional means that this signal adds
    // nothing to the request.
    struct Case {
        const char *name;
        std::function<void(SessionDetailModel &)> act;
        QString signal;
        std::optional<SuggestionRating> sent;
    };
    // Pressing the vote a signal already has takes it back. What is sent then depends on the
    // service's copy: s1 was up there, so its removal goes as clear, while s3 was never there, so
    // nothing goes. A down vote with a reason is sent even when the vote itself is unchanged.
    const QList<Case> cases{
        {"a vote the service had, taken back, is cleared",
         [](auto &d) { d.setVote(Vote::Up, "s1"); }, "s1", SuggestionRating{"s1", Rating::Clear, {}, {}}},
        {"a vote given here and taken back sends nothing",
         [](auto &d) { d.setVote(Vote::Up, "s3"); d.setVote(Vote::Up, "s3"); }, "s3", std::nullopt},
        {"a new vote", [](auto &d) { d.setVote(Vote::Up, "s3"); }, "s3", SuggestionRating{"s3", Rating::Up, {}, {}}},
        {"a changed vote, its reason trimmed",
         [](auto &d) { d.setVote(Vote::Down, "s1"); d.setReason("s1", "  Too late \n"); }, "s1",
         SuggestionRating{"s1", Rating::Down, QString("Too late"), {}}},
        {"a reason of spaces and line breaks is left out",
         [](auto &d) { d.setVote(Vote::Down, "s3"); d.setReason("s3", " \n\t\u2028 "); }, "s3",
         SuggestionRating{"s3", Rating::Down, {}, {}}},
        {"a reason of 600 characters goes as its first 500",
         [&](auto &d) { d.setVote(Vote::Down, "s3"); d.setReason("s3", longReason); }, "s3",
         SuggestionRating{"s3", Rating::Down, firstFiveHundred, {}}},
        {"an unchanged down vote goes again with a reason",
         [](auto &d) { d.setReason("s2", "Wrong moment"); }, "s2",
         SuggestionRating{"s2", Rating::Down, QString("Wrong moment"), {}}},
        {"an unchanged down vote without a reason stays", [](auto &) {}, "s2", std::nullopt},
        {"a down vote turned up drops its reason",
         [](auto &d) { d.setReason("s2", "Wrong moment"); d.setVote(Vote::Up, "s2"); }, "s2",
         SuggestionRating{"s2", Rating::Up, {}, {}}},
        {"a down vote pressed again drops its reason and is cleared",
         [](auto &d) { d.setReason("s2", "Wrong moment"); d.setVote(Vote::Down, "s2"); }, "s2",
         SuggestionRating{"s2", Rating::Clear, {}, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new page for each case puts votes and reasons back to the stored ones, so no case sees
        // what an earlier one did.
        auto detail = opened(stored);
        c.act(*detail);
        // Every case names one of the three stored ids, so the search finds its signal. A new case
        // has to do the same, as the result is dereferenced directly.
        const HistorySignal &target = *std::find_if(
            detail->detail()->historySignals.cbegin(), detail->detail()->historySignals.cend(),
            [&](const HistorySignal &s) { return s.id == c.signal; });
        EXPECT_EQ(detail->ratingChange(target), c.sent);
        // A reason outlives its down vote only until the vote changes.
        if (detail->votes().value(c.signal, Rating::Up) != Rating::Down || !detail->votes().contains(c.signal)) {
            // Reached when the signal is up or has no vote. An s2 that is still down skips this
            // check, since its reason is meant to stay.
            EXPECT_FALSE(detail->reasons().contains(c.signal));
        }
    }
    // Confirms that the long text reached the length of the cut; left() gives back a shorter
    // string without complaint when there is too little text.
    EXPECT_EQ(firstFiveHundred.size(), 1500);
}

// --- Submit ---------------------------------------------------------------------------------

TEST_F(SessionDetailTest, WithoutVoteChangesOnlyTheFeedbackIsSent)
{
    auto detail = opened({signal("s1", "down")});
    detail->chooseQuality("q2");
    detail->chooseOutcome("o1");
    ASSERT_TRUE(detail->canSubmit());
    // Only the feedback gets a reply. The stored down vote is unchanged and has no reason, so
    // there are no ratings to send and that request is left out altogether.
    fake.enqueue("POST", "/sessions/m1/feedback", FakeReply(200, "{}"));
    ASSERT_TRUE(submitted(*detail, false));
    EXPECT_TRUE(ratingBodies().isEmpty());
    EXPECT_EQ(feedbackBodies(), QList{feedbackBody("q2", "o1", false)});
    EXPECT_EQ(detail->feedback(), FeedbackState::saved());
}

TEST_F(SessionDetailTest, FailedRatingsStopBeforeTheFeedbackAndAreSentAgain)
{
    auto detail = opened({signal("s1", "up"), signal("s2")});
    detail->setVote(Vote::Down, "s2");
    detail->setReason("s2", "Off topic");
    detail->chooseQuality("q1");
    detail->chooseOutcome("o2");
    // s1 keeps its stored up vote and is therefore not in the body; s2 alone makes the count 1.
    const QJsonObject ratings = ratingsBody({QJsonObject{{"id", "s2"}, {"rating", "down"}, {"reason", "Off topic"}}});

    fake.enqueue("POST", "/sessions/m1/suggestion-ratings", FakeReply::error(500, "Ratings are down"));
    ASSERT_TRUE(submitted(*detail, false));
    EXPECT_EQ(detail->feedback(), FeedbackState::failed("Ratings are down"));
    EXPECT_TRUE(feedbackBodies().isEmpty());
    // The service's copy of the votes moves only after the ratings were accepted. Were s2 recorded
    // here already, its vote would look saved although the service refused it.
    EXPECT_FALSE(detail->originalVotes().contains("s2"));
    // The choices, votes and reasons survive; a new press sends the same ratings, then
    // the feedback.
    EXPECT_TRUE(detail->canSubmit());
    fake.enqueue("POST", "/sessions/m1/suggestion-ratings", FakeReply(200, "{}"));
    fake.enqueue("POST", "/sessions/m1/feedback", FakeReply(200, "{}"));
    ASSERT_TRUE(submitted(*detail, false));
    EXPECT_EQ(ratingBodies(), QList({ratings, ratings}));
    EXPECT_EQ(feedbackBodies(), QList{feedbackBody("q1", "o2", false)});
    // The last two requests are the retry's ratings and its feedback. The sequence numbers show
    // that the ratings went first.
    const auto &requests = fake.requests();
    EXPECT_LT(requests[requests.size() - 2].sequence, requests.last().sequence);
    EXPECT_EQ(requests.last().path, "/sessions/m1/feedback");
    EXPECT_EQ(detail->feedback(), FeedbackState::saved());
}

TEST_F(SessionDetailTest, AFeedbackFailureAfterTheRatingsKeepsTheRatingsSent)
{
    auto detail = opened({signal("s1", "up"), signal("s2")});
    detail->setVote(Vote::Up, "s2");
    detail->setVote(Vote::Up, "s1"); // taken back
    detail->chooseQuality("q1");
    detail->chooseOutcome("o1");
    fake.enqueue("POST", "/sessions/m1/suggestion-ratings", FakeReply(200, "{}"));
    fake.enqueue("POST", "/sessions/m1/feedback", FakeReply::error(503, "Try later"));
    ASSERT_TRUE(submitted(*detail, false));
    EXPECT_EQ(detail->feedback(), FeedbackState::failed("Try later"));
    // The ratings follow the order of the signals in the meeting, not the order of the presses: s2
    // was voted on first, yet s1 leads.
    EXPECT_EQ(ratingBodies(), QList{ratingsBody({QJsonObject{{"id", "s1"}, {"rating", "clear"}},
                                                 QJsonObject{{"id", "s2"}, {"rating", "up"}}})});
    // The accepted ratings are now the service's copy, although the feedback failed: the cleared
    // s1 is gone and s2 is up. This is why the retry below has no ratings left to send and needs a
    // reply for the feedback only.
    EXPECT_EQ(detail->originalVotes(), (QHash<QString, Rating>{{"s2", Rating::Up}}));

    fake.enqueue("POST", "/sessions/m1/feedback", FakeReply(200, "{}"));
    ASSERT_TRUE(submitted(*detail, false));
    EXPECT_EQ(ratingBodies().size(), 1);
    EXPECT_EQ(feedbackBodies().size(), 2);
    EXPECT_EQ(detail->feedback(), FeedbackState::saved());
}

// Skipping needs no choices: no outcome is picked here, and the feedback still goes out. The
// changed votes are sent all the same, since a skip concerns the quality and outcome alone.
TEST_F(SessionDetailTest, SkipSendsTheRatingsThenEmptyChoices)
{
    auto detail = opened({signal("s1", "down")});
    detail->setVote(Vote::Up, "s1");
    detail->chooseQuality("q1"); // chosen but skipped: not sent
    fake.enqueue("POST", "/sessions/m1/suggestion-ratings", FakeReply(200, "{}"));
    fake.enqueue("POST", "/sessions/m1/feedback", FakeReply(200, "{}"));
    ASSERT_TRUE(submitted(*detail, true));
    EXPECT_EQ(ratingBodies(), QList{ratingsBody({QJsonObject{{"id", "s1"}, {"rating", "up"}}})});
    EXPECT_EQ(feedbackBodies(), QList{feedbackBody("", "", true)});
    EXPECT_EQ(detail->feedback(), FeedbackState::saved());
}

TEST_F(SessionDetailTest, WithoutBothChoicesSubmitSendsNothing)
{
    auto detail = opened({signal("s1")});
    detail->setVote(Vote::Up, "s1");
    detail->chooseQuality("q1");
    detail->chooseOutcome("o1");
    detail->chooseOutcome("o1"); // the second press takes it back
    EXPECT_FALSE(detail->outcome().has_value());
    EXPECT_FALSE(detail->canSubmit());
    // The submit ends at once and leaves the form in editing, neither failed nor saved. Even the
    // waiting vote on s1 is not sent, because the check on the choices comes before the ratings.
    ASSERT_TRUE(submitted(*detail, false));
    EXPECT_EQ(detail->feedback(), FeedbackState::editing());
    EXPECT_EQ(fake.requests().size(), 2); // the two loads
}

TEST_F(SessionDetailTest, ASecondSubmitResendsOnlyDownVotesWithAReason)
{
    auto detail = opened({signal("s1"), signal("s2"), signal("s3", "down")});
    detail->setVote(Vote::Down, "s1");
    detail->setReason("s1", "Too pushy");
    detail->setVote(Vote::Up, "s2");
    detail->chooseQuality("q1");
    detail->chooseOutcome("o1");
    // Both rounds queue a ratings reply, because the second one still has s1 to send. Its reason
    // makes the down vote go again, while s2 now equals the service's copy and s3 never had a
    // reason.
    for (int i = 0; i < 2; ++i) {
        fake.enqueue("POST", "/sessions/m1/suggestion-ratings", FakeReply(200, "{}"));
        fake.enqueue("POST", "/sessions/m1/feedback", FakeReply(200, "{}"));
        ASSERT_TRUE(submitted(*detail, false));
        EXPECT_EQ(detail->feedback(), FeedbackState::saved());
    }
    const QJsonObject s1{{"id", "s1"}, {"rating", "down"}, {"reason", "Too pushy"}};
    EXPECT_EQ(ratingBodies(),
              QList({ratingsBody({s1, QJsonObject{{"id", "s2"}, {"rating", "up"}}}), ratingsBody({s1})}));
}

TEST_F(SessionDetailTest, TheVotesStandAsSentFromTheSendUntilAFailure)
{
    auto detail = opened({signal("s1"), signal("s2")});
    detail->setVote(Vote::Down, "s1");
    detail->setReason("s1", "Too pushy");
    detail->chooseQuality("q1");
    detail->chooseOutcome("o1");
    EXPECT_TRUE(detail->votesOpen());
    const auto hold = fake.enqueueHeld("POST", "/sessions/m1/suggestion-ratings", FakeReply(200, "{}"));
    fake.enqueue("POST", "/sessions/m1/feedback", FakeReply::error(500, "Server down"));
    auto sending = start(detail->submit(false));
    ASSERT_TRUE(hold->waitForArrivals(1));
    // While sending and once saved, a vote or a reason would go nowhere: none is taken.
    const auto tryToChange = [&] {
        // Each of the three calls would leave a trace if it were taken: a vote on s2, the loss of
        // the down vote on s1 together with its reason, or a new reason text. The checks on votes
        // and reasons further down cover all of them.
        detail->setVote(Vote::Up, "s2");
        detail->setVote(Vote::Down, "s1");
        detail->setReason("s1", "Changed");
    };
    EXPECT_FALSE(detail->votesOpen());
    tryToChange();
    hold->release();
    ASSERT_TRUE(waitUntil([&] { return sending.finished(); }));
    // A failed send leaves the form to be sent again: the votes open with it.
    EXPECT_EQ(detail->feedback().kind, FeedbackState::Kind::Failed);
    // The ratings were accepted and only the feedback failed, yet the votes open again. Whether
    // they can be changed follows the state of the whole submit, not that of the ratings request.
    EXPECT_TRUE(detail->votesOpen());
    EXPECT_EQ(detail->votes(), (QHash<QString, Rating>{{"s1", Rating::Down}}));
    EXPECT_EQ(detail->reasons().value("s1"), "Too pushy");

    // The ratings need a reply again although the first round's were accepted, because a down vote
    // with a reason is sent on every submit.
    fake.enqueue("POST", "/sessions/m1/suggestion-ratings", FakeReply(200, "{}"));
    fake.enqueue("POST", "/sessions/m1/feedback", FakeReply(200, "{}"));
    ASSERT_TRUE(submitted(*detail, false));
    EXPECT_EQ(detail->feedback(), FeedbackState::saved());
    // Saved closes the votes just as sending does, so the same three attempts must again change
    // nothing.
    EXPECT_FALSE(detail->votesOpen());
    tryToChange();
    EXPECT_EQ(detail->votes(), (QHash<QString, Rating>{{"s1", Rating::Down}}));
    EXPECT_EQ(detail->reasons().value("s1"), "Too pushy");
}

// Unlike the votes, quality and outcome stay open while the ratings are on their way. They are
// read when the feedback request is built, after the ratings reply.
TEST_F(SessionDetailTest, TheFeedbackTakesTheChoicesAsTheyStandWhenItIsSent)
{
    auto detail = opened({signal("s1")});
    detail->setVote(Vote::Up, "s1");
    detail->chooseQuality("q1");
    detail->chooseOutcome("o1");
    const auto hold = fake.enqueueHeld("POST", "/sessions/m1/suggestion-ratings", FakeReply(200, "{}"));
    fake.enqueue("POST", "/sessions/m1/feedback", FakeReply(200, "{}"));
    auto sending = start(detail->submit(false));
    ASSERT_TRUE(hold->waitForArrivals(1));
    EXPECT_EQ(detail->feedback(), FeedbackState::submitting());
    EXPECT_FALSE(detail->canSubmit());
    detail->submit(true); // ignored while sending
    detail->chooseQuality("q2");
    hold->release();
    ASSERT_TRUE(waitUntil([&] { return sending.finished(); }));
    // The body carries q2, chosen during the wait. That there is only one body, and not a skipped
    // one, shows that the second submit was dropped and not put in a queue.
    EXPECT_EQ(feedbackBodies(), QList{feedbackBody("q2", "o1", false)});
}

// --- The copied summary ----------------------------------------------------------------------

TEST_F(SessionDetailTest, TheSummaryTextAndMetaLine)
{
    const QTimeZone zone("Europe/Berlin");
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    // The present moment, zone and locale are all passed in, so the texts do not depend on the
    // machine. The meeting starts on this same Berlin day, which gives Today instead of a date.
    const QDateTime now(QDate(2025, 3, 4), QTime(18, 0), zone);

    SessionDetail full;
    full.session.mode = "sales";
    full.session.title = "  Intro call with Acme\n";
    full.session.startedAt = QDateTime(QDate(2025, 3, 4), QTime(9, 5), zone);
    full.session.durationSeconds = 1440;
    // The second list becomes the key points. The three empty ones add neither a heading nor a
    // blank line to the text.
    full.session.summary = LiveSummary{QString("Acme wants a pilot."), {"Forty hires", "April"}, {}, {}, {}};
    full.journeyAnalytics = JourneyAnalytics{};
    full.journeyAnalytics->headline = "From interest to a pilot";
    full.journeyAnalytics->progressMadePct = 40;
    EXPECT_EQ(SessionDetailModel::summaryTextFor(full, now, zone, locale),
              "Intro call with Acme\n"
              "Sales · Today 9:05\u202FAM · 24 min\n"
              "\n"
              "Acme wants a pilot.\n"
              "\n"
              "Key points:\n"
              "- Forty hires\n"
              "- April\n"
              "\n"
              "Journey: From interest to a pilot (40% progress)");
    // ICU's US time style sets a narrow no-break space before "AM".
    EXPECT_EQ(SessionDetailModel::metaLineFor(full.session, now, zone, locale), u"Today 9:05\u202FAM · 24 min");

    // No start, no summary, a journey without a headline: two lines.
    SessionDetail bare;
    bare.session.mode = "coldcalling";
    bare.session.durationSeconds = 42;
    bare.journeyAnalytics = JourneyAnalytics{};
    // A percentage without a headline gives no journey line at all; the 80 must not appear in the
    // text.
    bare.journeyAnalytics->progressMadePct = 80;
    EXPECT_EQ(SessionDetailModel::summaryTextFor(bare, now, zone, locale), "Cold call session\nCold call · 42s");
    // The meta line leaves out the mode, which the summary puts in front of the same parts on its
    // second line.
    EXPECT_EQ(SessionDetailModel::metaLineFor(bare.session, now, zone, locale), "42s");

    // Markers in the server's headline are its text, not places to fill.
    full.journeyAnalytics->headline = "From 40 to signed %1 %2";
    // QString::arg fills the lowest-numbered marker it finds, even one that came in with an
    // earlier value. If the headline were put in first and the percentage in a later call, its %1
    // would turn into 40.
    EXPECT_TRUE(SessionDetailModel::summaryTextFor(full, now, zone, locale)
                    .endsWith("\nJourney: From 40 to signed %1 %2 (40% progress)"));

    // Only next steps: their list alone.
    bare.session.summary = LiveSummary{std::nullopt, {}, {}, {}, {"Send the plan"}};
    EXPECT_EQ(SessionDetailModel::summaryTextFor(bare, now, zone, locale),
              "Cold call session\nCold call · 42s\n\nNext steps:\n- Send the plan");
}

TEST_F(SessionDetailTest, CopiedShowsForTwoSecondsFromTheFirstPress)
{
    auto detail = opened({});
    detail->copySummary();
    EXPECT_TRUE(detail->copied());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), detail->summaryText());
    // The fixture's meeting has no start time, so the duration follows the mode directly.
    EXPECT_TRUE(detail->summaryText().startsWith("Intro call\nSales · 24 min"));
    // The second press comes at 1 s. The label still shows at 1.999 s and is gone at 2 s, counted
    // from the first press; a press that restarted the wait would have kept it until 3 s.
    clock->advance(1s);
    detail->copySummary();
    clock->advance(999ms);
    EXPECT_TRUE(detail->copied());
    clock->advance(1ms);
    EXPECT_FALSE(detail->copied());
    clock->advance(1s); // the second press's wait ends into the same label
    EXPECT_FALSE(detail->copied());

    // A wait that ends after the page has gone touches nothing.
    detail->copySummary();
    // Destroys the page while the wait of the third press is still pending. The clock then passes
    // the end of that wait, and the test has only to get through it without the model being used
    // again.
    detail.reset();
    clock->advance(2s);
}

} // namespace
