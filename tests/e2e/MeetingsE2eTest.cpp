// The meetings list, end to end, as a user drives it: the bar's Meetings button opens the
// list the service holds, a row opens the meeting's page and Escape comes back, and a
// row's context menu deletes a meeting after the question.
#include "Cadro/panel/AppPanelModel.h"
#include "tests/e2e/DesktopE2eFixture.h"
#include "tests/support/Wait.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace cadro;
using namespace cadro::test;

namespace {

class MeetingsE2eTest : public DesktopE2eFixture {};

// Two meetings of today, as the service lists them.
QJsonArray twoMeetings()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return QJsonArray{
        QJsonObject{{"id", "m1"}, {"mode", "sales"}, {"title", "Acme renewal"},
                    {"started_at", now.addSecs(-3600).toString(Qt::ISODate)}, {"duration_seconds", 1500},
                    {"signal_count", 4}},
        QJsonObject{{"id", "m2"}, {"mode", "coldcalling"}, {"title", "Northwind intro"},
                    {"started_at", now.addSecs(-7200).toString(Qt::ISODate)}, {"duration_seconds", 300}},
    };
}

} // namespace

TEST_F(MeetingsE2eTest, OpenAMeetingComeBackAndDeleteAnother)
{
    service.setHandler("GET", "/sessions", [](const RecordedRequest &) { return FakeReply::json(200, twoMeetings()); });
    service.setHandler("DELETE", "/sessions/m2", [](const RecordedRequest &) { return FakeReply{204, {}}; });
    ASSERT_NO_FATAL_FAILURE(startApplication());
    const int fetchesBefore = service.requestCount("GET", "/sessions");

    // The bar's Meetings button opens the panel on the list, fetched once.
    ASSERT_TRUE(does(QStringLiteral("click Meetings")));
    ASSERT_TRUE(does(QStringLiteral("wait Acme renewal")));
    ASSERT_TRUE(does(QStringLiteral("wait Northwind intro")));
    snapshot(QStringLiteral("meetings-list"));
    EXPECT_EQ(service.requestCount("GET", "/sessions"), fetchesBefore + 1);

    // A row opens its meeting's page; Escape comes back to the list.
    const panel::AppPanelModel &appPanel = desktop->appPanel();
    ASSERT_TRUE(does(QStringLiteral("click Acme renewal")));
    ASSERT_TRUE(waitUntil([&] { return appPanel.path() == QList{panel::AppRoute::sessionDetail(QStringLiteral("m1"))}; }));
    ASSERT_TRUE(does(QStringLiteral("gone Northwind intro")));
    ASSERT_TRUE(does(QStringLiteral("key Escape")));
    ASSERT_TRUE(does(QStringLiteral("wait Northwind intro")));
    EXPECT_TRUE(appPanel.path().isEmpty());
    EXPECT_EQ(appPanel.section(), panel::AppSection::Sessions);

    // The context menu's Delete asks first; confirmed, the row goes without a new fetch.
    ASSERT_TRUE(does(QStringLiteral("rightclick Northwind intro")));
    ASSERT_TRUE(does(QStringLiteral("click Delete\u2026")));
    ASSERT_TRUE(does(QStringLiteral("wait Delete this session?")));
    ASSERT_TRUE(does(QStringLiteral("click Delete")));
    ASSERT_TRUE(does(QStringLiteral("gone Northwind intro")));
    ASSERT_TRUE(does(QStringLiteral("wait Acme renewal")));
    EXPECT_EQ(service.requestCount("DELETE", "/sessions/m2"), 1);
    EXPECT_EQ(service.requestCount("GET", "/sessions"), fetchesBefore + 1);
}
