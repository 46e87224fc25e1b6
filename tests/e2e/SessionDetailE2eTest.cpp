// After a meeting on the fake service's demo script, as a user drives it: the live bar's
// "Open summary" opens the meeting's page to review the call, a vote and the feedback go
// to the service as ratings then feedback, and Delete returns to the meetings.
#include "Cadro/live/LiveController.h"
#include "Cadro/panel/AppPanelModel.h"
#include "ServiceKit/DemoMeeting.h"
#include "tests/e2e/DesktopE2eFixture.h"
#include "tests/support/Wait.h"
#include "tests/support/fake/FakeService.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace cadro;
using namespace cadro::test;

namespace {

const QString kMeeting = QString::fromLatin1(DemoMeeting::sessionID);
const QString kSuggestion = QStringLiteral("Ask what happens if April slips.");

// The saved meeting as the service answers for its page: one suggestion and the summary.
QJsonObject savedMeeting()
{
    return {{"id", kMeeting},
            {"mode", "sales"},
            {"title", "Call with Jordan"},
            {"duration_seconds", 45},
            {"summary", QJsonObject{{"overview", "Jordan's team must onboard forty hires before April."}}},
            {"signals", QJsonArray{QJsonObject{{"id", "sig-1"}, {"suggestion", kSuggestion}, {"context", "Deadline"}}}}};
}

QJsonObject catalogueWithFeedback()
{
    const auto option = [](const char *id, const char *label) { return QJsonObject{{"id", id}, {"label", label}}; };
    return {{"feedback_quality_options", QJsonArray{option("great", "Very useful"), option("poor", "Not useful")}},
            {"feedback_outcomes_by_mode",
             QJsonObject{{"default", QJsonArray{option("won", "Won"), option("lost", "Lost")}}}}};
}

class SessionDetailE2eTest : public DesktopE2eFixture {
protected:
    // A meeting run to its end on the demo script, until the bar offers its summary.
    void meetUntilTheSummary()
    {
        ASSERT_TRUE(waitUntil([&] { return desktop->live().currentSetup().has_value(); }));
        ASSERT_TRUE(does(QStringLiteral("click Start a meeting")));
        ASSERT_TRUE(does(QStringLiteral("wait Before you start")));
        ASSERT_TRUE(does(QStringLiteral("click Start meeting")));
        ASSERT_TRUE(service.waitForSocketPeers(1, 10000));
        accepted = clock->now();
        ASSERT_TRUE(does(QStringLiteral("wait Live bar >> ") + bar.expandToolTip()));
        ASSERT_NO_FATAL_FAILURE(endKeptMeeting());
    }
};

} // namespace

TEST_F(SessionDetailE2eTest, ReviewVoteSubmitAndDelete)
{
    ASSERT_NO_FATAL_FAILURE(startApplication());
    ASSERT_NO_FATAL_FAILURE(meetUntilTheSummary());

    service.enqueue("GET", "/sessions/" + kMeeting, FakeReply::json(200, savedMeeting()));
    service.enqueue("GET", "/setup-options", FakeReply::json(200, catalogueWithFeedback()));
    service.enqueue("POST", "/sessions/" + kMeeting + "/suggestion-ratings", FakeReply(200, "{}"));
    service.enqueue("POST", "/sessions/" + kMeeting + "/feedback", FakeReply(200, "{}"));

    // The summary opens the meeting's page for review: the feedback card is highlighted
    // and in view.
    ASSERT_TRUE(does(QStringLiteral("click Open summary")));
    ASSERT_TRUE(does(QStringLiteral("wait Call feedback")));
    QQuickItem *card = part(QStringLiteral("review"));
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->property("highlighted").toBool());
    QQuickItem *scroller = part(QStringLiteral("scrollArea"));
    ASSERT_TRUE(scroller);
    ASSERT_TRUE(waitUntil([&] {
        const QRectF shown = card->mapRectToItem(scroller, QRectF(0, 0, card->width(), card->height()));
        return shown.top() >= 0 && shown.bottom() <= scroller->height();
    }));
    snapshot(QStringLiteral("meeting-review"));

    // A vote, both answers, Submit.
    ASSERT_TRUE(does(QStringLiteral("click ") + kSuggestion + QStringLiteral(" >> Helpful")));
    ASSERT_TRUE(does(QStringLiteral("click Very useful")));
    ASSERT_TRUE(does(QStringLiteral("click Won")));
    ASSERT_TRUE(does(QStringLiteral("click Submit")));
    ASSERT_TRUE(does(QStringLiteral("wait Thanks — feedback saved")));

    const auto ratings = service.requests("POST", "/sessions/" + kMeeting + "/suggestion-ratings");
    const auto feedback = service.requests("POST", "/sessions/" + kMeeting + "/feedback");
    ASSERT_EQ(ratings.size(), 1);
    ASSERT_EQ(feedback.size(), 1);
    EXPECT_LT(ratings.first().sequence, feedback.first().sequence);
    EXPECT_EQ(ratings.first().json().toObject(),
              (QJsonObject{{"rated_count", 1}, {"ratings", QJsonArray{QJsonObject{{"id", "sig-1"}, {"rating", "up"}}}}}));
    EXPECT_EQ(feedback.first().json().toObject(),
              (QJsonObject{{"mode", "sales"}, {"quality", "great"}, {"outcome", "won"}, {"skipped", false}}));

    // Delete, confirmed in its alert: back to the meetings.
    ASSERT_TRUE(does(QStringLiteral("click Delete")));
    ASSERT_TRUE(does(QStringLiteral("wait Delete this session?")));
    ASSERT_TRUE(does(QStringLiteral("click Delete this session? >> Delete")));
    ASSERT_TRUE(waitUntil([&] { return desktop->appPanel().path().isEmpty(); }, 10000));
    EXPECT_EQ(desktop->appPanel().section(), panel::AppSection::Sessions);
    EXPECT_EQ(service.requestCount("DELETE", "/sessions/" + kMeeting), 1);
}
