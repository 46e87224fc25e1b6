#include "Cadro/panel/SessionListModel.h"
#include "Cadro/panel/SetupListModel.h"
#include "tests/panel/PanelFixture.h"

#include <QAbstractItemModelTester>

namespace cadro::panel {
namespace {

using namespace std::chrono_literals;

class PanelListModelsTest : public test::PanelTest {
protected:
    void fetchSessions(const QByteArray &body)
    {
        fake.enqueue("GET", "/sessions", FakeReply(200, body));
        ASSERT_TRUE(finish(model->loadSessions(true)));
    }
    QStringList ids(const QAbstractItemModel &list) const
    {
        const int idRole = list.roleNames().key("id");
        QStringList out;
        for (int row = 0; row < list.rowCount(); ++row)
            out << list.index(row, 0).data(idRole).toString();
        return out;
    }
};

TEST_F(PanelListModelsTest, RolesAreTheRecordsFields)
{
    fetchSessions(R"([{"id":"m1","title":"Kick-off","duration_seconds":90,"summary":{"overview":"Pilot"}}])");
    SessionListModel list;
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.setPanel(model.get());
    const QHash<int, QByteArray> roles = list.roleNames();
    const QModelIndex first = list.index(0, 0);
    EXPECT_EQ(first.data(roles.key("title")).toString(), "Kick-off");
    EXPECT_EQ(first.data(roles.key("durationSeconds")).toLongLong(), 90);
    EXPECT_FALSE(first.data(roles.key("startedAt")).isValid()); // none reads as undefined
    EXPECT_EQ(first.data(roles.key("sessionSummary")).value<SessionSummary>(), model->sessions()->first());
    EXPECT_EQ(first.data(roles.key("summary")).value<LiveSummary>().overviewText(), "Pilot");
}

// A deletion removes its row; only a new answer from the server resets the list.
TEST_F(PanelListModelsTest, DeletionsRemoveRowsAndNewAnswersReset)
{
    answerSessions(4);
    ASSERT_TRUE(finish(model->loadSessions(true)));
    SessionListModel all;
    SessionListModel recent;
    recent.setLimit(3);
    QAbstractItemModelTester allTester(&all, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester recentTester(&recent, QAbstractItemModelTester::FailureReportingMode::Fatal);
    all.setPanel(model.get());
    recent.setPanel(model.get());
    ASSERT_EQ(ids(all), (QStringList{"m1", "m2", "m3", "m4"}));
    ASSERT_EQ(ids(recent), (QStringList{"m1", "m2", "m3"}));

    QSignalSpy removed(&all, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&all, &QAbstractItemModel::modelReset);
    fake.enqueue("DELETE", "/sessions/m2", FakeReply(204));
    fake.enqueue("GET", "/home", FakeReply(200, "{}"));
    ASSERT_TRUE(test::await(model->deleteSession("m2")).hasValue());
    EXPECT_EQ(ids(all), (QStringList{"m1", "m3", "m4"}));
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.first().at(1).toInt(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(ids(recent), (QStringList{"m1", "m3", "m4"})); // m4 moved up into the first three

    // The same list again changes nothing; another list resets.
    answerSessions(4);
    answerSessions(4);
    ASSERT_TRUE(finish(model->loadSessions(true)));
    EXPECT_EQ(reset.count(), 1);
    ASSERT_TRUE(finish(model->loadSessions(true)));
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(removed.count(), 1);

    all.setPanel(nullptr);
    EXPECT_EQ(all.rowCount(), 0);
}

TEST_F(PanelListModelsTest, TemplatesFollowTheCache)
{
    SetupListModel list;
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.setPanel(model.get());
    EXPECT_EQ(list.rowCount(), 0);
    fake.enqueue("POST", "/saved-setups", FakeReply(200, R"({"id":"t1","name":"Demo","goals":["Book"]})"));
    ASSERT_TRUE(test::await(model->createSetup(SavedSetupInput{})).hasValue());
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.index(0, 0).data(list.roleNames().key("goals")).toStringList(), QStringList{"Book"});
}

} // namespace
} // namespace cadro::panel
