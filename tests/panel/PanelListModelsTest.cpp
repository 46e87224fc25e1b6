/*
 * Checks that the list models over the panel's cached meetings and templates follow that cache row
 * by row. Each test queues a reply on the fake service, lets the panel model fetch or change its
 * data, and then reads the list through its role names and its row signals. Qt's model tester is
 * attached to each list and ends the run if a signal and the rows disagree. The order matters: a
 * reply has to be queued before the call that uses it, and spies are made once the list is filled.
 */
#include "Cadro/panel/SessionListModel.h"
#include "Cadro/panel/SetupListModel.h"
#include "tests/panel/PanelFixture.h"

#include <QAbstractItemModelTester>

namespace cadro::panel {
namespace {

using namespace std::chrono_literals;

class PanelListModelsTest : public test::PanelTest {
protected:
    // Queues the answer and loads it to the end. A failed ASSERT here returns only from this
    // helper, so the calling test goes on.
    void fetchSessions(const QByteArray &body)
    {
        fake.enqueue("GET", "/sessions", FakeReply(200, body));
        ASSERT_TRUE(finish(model->loadSessions(true)));
    }
    QStringList ids(const QAbstractItemModel &list) const
    {
        // The role number is looked up by the name QML uses, so the tests do not depend on the
        // enum's values.
        const int idRole = list.roleNames().key("id");
        QStringList out;
        for (int row = 0; row < list.rowCount(); ++row)
            out << list.index(row, 0).data(idRole).toString();
        return out;
    }
};

// One record with a title, a duration and a summary but no start time shows both how fields map to
// roles and what a missing one gives.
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

// A deletion removes its row; a new answer from the server puts back the rows it has again.
TEST_F(PanelListModelsTest, DeletionsRemoveRowsAndNewAnswersInsertThem)
{
    answerSessions(4);
    ASSERT_TRUE(finish(model->loadSessions(true)));
    SessionListModel all;
    SessionListModel recent;
    // The limit is set before the panel, so the list is filled with three rows from the start.
    recent.setLimit(3);
    QAbstractItemModelTester allTester(&all, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester recentTester(&recent, QAbstractItemModelTester::FailureReportingMode::Fatal);
    all.setPanel(model.get());
    recent.setPanel(model.get());
    ASSERT_EQ(ids(all), (QStringList{"m1", "m2", "m3", "m4"}));
    ASSERT_EQ(ids(recent), (QStringList{"m1", "m2", "m3"}));

    QSignalSpy removed(&all, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&all, &QAbstractItemModel::modelReset);
    // Both replies are queued before the deletion starts, so that it and the request for /home
    // find their answers.
    fake.enqueue("DELETE", "/sessions/m2", FakeReply(204));
    fake.enqueue("GET", "/home", FakeReply(200, "{}"));
    ASSERT_TRUE(test::await(model->deleteSession("m2")).hasValue());
    EXPECT_EQ(ids(all), (QStringList{"m1", "m3", "m4"}));
    ASSERT_EQ(removed.count(), 1);
    // The arguments of rowsRemoved are the parent, the first row and the last; the first is 1, the
    // place of "m2" among m1 to m4.
    EXPECT_EQ(removed.first().at(1).toInt(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(ids(recent), (QStringList{"m1", "m3", "m4"})); // m4 moved up into the first three

    // A new answer puts back the row it has again; the same answer again changes nothing.
    QSignalSpy inserted(&all, &QAbstractItemModel::rowsInserted);
    // One reply for each of the two loads below: the first brings "m2" back, the second is
    // identical and must fire nothing.
    answerSessions(4);
    answerSessions(4);
    ASSERT_TRUE(finish(model->loadSessions(true)));
    EXPECT_EQ(ids(all), (QStringList{"m1", "m2", "m3", "m4"}));
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.first().at(1).toInt(), 1);
    ASSERT_TRUE(finish(model->loadSessions(true)));
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(reset.count(), 0);

    // Taking the panel away must empty the list.
    all.setPanel(nullptr);
    EXPECT_EQ(all.rowCount(), 0);
}

// A refresh changes only the rows between those that match at either end, and never
// resets, so that a view keeps its rows and its place.
TEST_F(PanelListModelsTest, ARefreshTouchesOnlyTheRowsThatChanged)
{
    struct Case {
        const char *name;
        QByteArray before;
        QByteArray after;
        int changedRows;
        int insertedRows;
        int removedRows;
    };
    // With m1 to m4 becoming m1, m2 renamed and m4, the ends m1 and m4 match, which leaves two old
    // rows against one new: one changed, one removed. With nothing in common, two old rows against
    // three new ones give two changed and one inserted.
    const Case cases[] = {
        {"a new meeting on top", R"([{"id":"m1"},{"id":"m2"}])", R"([{"id":"m0"},{"id":"m1"},{"id":"m2"}])", 0, 1, 0},
        {"one meeting's new title", R"([{"id":"m1"},{"id":"m2"},{"id":"m3"}])",
         R"([{"id":"m1"},{"id":"m2","title":"Renamed"},{"id":"m3"}])", 1, 0, 0},
        {"one renamed, one gone", R"([{"id":"m1"},{"id":"m2"},{"id":"m3"},{"id":"m4"}])",
         R"([{"id":"m1"},{"id":"m2","title":"Renamed"},{"id":"m4"}])", 1, 0, 1},
        {"another account's list", R"([{"id":"m1"},{"id":"m2"}])", R"([{"id":"x1"},{"id":"x2"},{"id":"x3"}])", 2, 1, 0},
        {"emptied", R"([{"id":"m1"},{"id":"m2"}])", "[]", 0, 0, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The first answer is loaded before the list gets its panel and before the spies exist, so
        // only the second answer is counted.
        fetchSessions(c.before);
        SessionListModel list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
        list.setPanel(model.get());
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
        // Adds up rows rather than signals, so a range counts in full: rows 0 to 2 in one signal
        // make 3. dataChanged carries model indexes as its arguments 0 and 1, whereas the insert
        // and remove signals carry plain numbers as 1 and 2; a number read as an index is invalid,
        // which picks the second way of counting.
        const auto rowsIn = [](const QSignalSpy &spy, int first, int last) {
            int rows = 0;
            for (const QList<QVariant> &signal : spy)
                rows += signal.at(last).value<QModelIndex>().isValid()
                            ? signal.at(last).value<QModelIndex>().row() - signal.at(first).value<QModelIndex>().row() + 1
                            : signal.at(last).toInt() - signal.at(first).toInt() + 1;
            return rows;
        };

        fetchSessions(c.after);
        EXPECT_EQ(reset.count(), 0);
        EXPECT_EQ(rowsIn(changed, 0, 1), c.changedRows);
        EXPECT_EQ(rowsIn(inserted, 1, 2), c.insertedRows);
        EXPECT_EQ(rowsIn(removed, 1, 2), c.removedRows);
        // The list reads as the new answer, row by row.
        ASSERT_EQ(list.rowCount(), model->sessions()->size());
        const int wholeRole = list.roleNames().key("sessionSummary");
        for (int row = 0; row < list.rowCount(); ++row)
            EXPECT_EQ(list.index(row, 0).data(wholeRole).value<SessionSummary>(), model->sessions()->at(row));
    }
}

// The list starts empty and gains its row through createSetup() alone, without a reload of the
// templates.
TEST_F(PanelListModelsTest, TemplatesFollowTheCache)
{
    SetupListModel list;
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.setPanel(model.get());
    EXPECT_EQ(list.rowCount(), 0);
    fake.enqueue("POST", "/saved-setups", FakeReply(200, R"({"id":"t1","name":"Demo","goals":["Book"]})"));
    // The input is left at its defaults, so the goal read back below comes from the service's
    // reply and not from what was sent.
    ASSERT_TRUE(test::await(model->createSetup(SavedSetupInput{})).hasValue());
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.index(0, 0).data(list.roleNames().key("goals")).toStringList(), QStringList{"Book"});
}

} // namespace
} // namespace cadro::panel
