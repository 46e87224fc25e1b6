// The meetings page's C++: its days with their headings, and deleting with a scripted
// question over the panel model on the fake service.
#include "Cadro/history/SessionDayModel.h"
#include "Cadro/history/SessionDeletion.h"
#include "tests/panel/PanelFixture.h"
#include "tests/support/ScriptedAlerts.h"

#include <QAbstractItemModelTester>

using namespace cadro;
using namespace cadro::history;
using namespace cadro::test;
using cadro::panel::AppRoute;

namespace {

const QTimeZone berlin("Europe/Berlin");
const QLocale enUS(QLocale::English, QLocale::UnitedStates);

SessionSummary meeting(const char *id, std::optional<QDateTime> start)
{
    SessionSummary s;
    s.id = id;
    s.mode = "sales";
    s.startedAt = start;
    return s;
}

QDateTime at(int month, int day, int hour, int minute)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), berlin);
}

// The list's rows as "heading: ids", one entry per run of rows of one day.
QStringList shape(const QList<SessionDayRow> &rows)
{
    QStringList out;
    QString key;
    for (const SessionDayRow &row : rows) {
        if (out.isEmpty() || row.key != key)
            out << row.heading + ":";
        key = row.key;
        out.last() += ' ' + row.session.id;
    }
    return out;
}

} // namespace

TEST(SessionDays, HeadingsByCalendarDay)
{
    const QDateTime now = at(12, 16, 18, 0);
    const struct {
        const char *what;
        QList<SessionSummary> sessions;
        QStringList days;
    } cases[] = {
        {"one day, the later meeting first", {meeting("a", at(12, 16, 9, 0)), meeting("b", at(12, 16, 15, 0))},
         {"Today: b a"}},
        {"across midnight", {meeting("late", at(12, 15, 23, 50)), meeting("early", at(12, 16, 0, 10))},
         {"Today: early", "Yesterday: late"}},
        {"no start last, in the server's order",
         {meeting("x", std::nullopt), meeting("old", at(12, 14, 9, 0)), meeting("y", std::nullopt)},
         {"Monday, December 14: old", "Earlier: x y"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shape(SessionDayModel::rowsOfDays(SessionDayModel::daysOf(c.sessions, now, berlin, enUS), now,
                                                    berlin, enUS)),
                  c.days)
            << c.what;
}

// A row carries its meeting's texts, in the zone and locale its days were taken in, so
// that a list shows a row again without formatting it again.
TEST(SessionDays, RowsCarryTheirTexts)
{
    const QDateTime now = at(12, 16, 18, 0);
    SessionSummary titled = meeting("a", at(12, 16, 15, 30));
    titled.title = QStringLiteral(" Acme renewal ");
    titled.durationSeconds = 754;
    const QList<SessionDayRow> rows = SessionDayModel::rowsOfDays(
        SessionDayModel::daysOf({titled, meeting("b", std::nullopt)}, now, berlin, enUS), now, berlin, enUS);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].title, "Acme renewal");
    EXPECT_EQ(rows[0].subtitle, "Sales \u00B7 3:30\u202FPM \u00B7 13 min");
    EXPECT_EQ(rows[1].title, "Sales session");
    EXPECT_EQ(rows[1].subtitle, "Sales \u00B7 0s");
}

TEST(SessionDays, TheQuestionNamesTheMeeting)
{
    SessionSummary titled = meeting("m1", std::nullopt);
    titled.title = QStringLiteral(" Acme renewal ");
    const toolkit::Alert alert = SessionDeletion::confirmationFor(titled);
    EXPECT_EQ(alert.style, toolkit::Alert::Style::Critical);
    EXPECT_EQ(alert.message, "Delete this session?");
    EXPECT_EQ(alert.informative, "\u201C" "Acme renewal\u201D and its summary will be permanently removed.");
    EXPECT_EQ(alert.firstButton, "Delete");
    EXPECT_EQ(alert.secondButton, "Cancel");
    EXPECT_EQ(SessionDeletion::confirmationFor(meeting("m2", std::nullopt)).informative,
              "\u201CSales session\u201D and its summary will be permanently removed.");
}

namespace {

class SessionDeletionTest : public cadro::test::PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        deletion.attach(model.get(), [alerts = alerts] { return alerts; });
    }

    // Two meetings on one day and one on another, as the server lists them.
    void fetchThree()
    {
        fake.enqueue("GET", "/sessions",
                     FakeReply(200, R"([{"id":"m1","started_at":"2026-12-16T15:00:00Z"},
                                        {"id":"m2","started_at":"2026-12-16T09:00:00Z"},
                                        {"id":"m3","started_at":"2026-12-10T09:00:00Z"}])"));
        ASSERT_TRUE(finish(model->loadSessions(true)));
        ASSERT_EQ(model->sessions()->size(), 3);
    }

    // Deletes `id` with the next answer to the question; true once the outcome is in.
    bool removes(const char *id, bool confirm)
    {
        alerts->answers.push_back(confirm);
        const qsizetype asked = alerts->shown.size();
        deletion.remove(meeting(id, std::nullopt));
        if (alerts->shown.size() != asked + 1)
            return false;
        return waitUntil([&] { return !deletion.isDeleting(); });
    }

    int deletes(const char *id) const { return fake.requestCount("DELETE", QStringLiteral("/sessions/") + id); }

    std::shared_ptr<ScriptedAlerts> alerts = std::make_shared<ScriptedAlerts>();
    SessionDeletion deletion;
};

TEST_F(SessionDeletionTest, FailuresShowUntilADeleteSucceedsAndCancellingKeepsThem)
{
    fetchThree();
    fake.enqueue("DELETE", "/sessions/m1", FakeReply::error(409, "Session is still processing"));
    ASSERT_TRUE(removes("m1", true));
    EXPECT_EQ(deletion.deleteError(), "Couldn't delete the session: Session is still processing");
    EXPECT_EQ(model->sessions()->size(), 3); // the row stays

    // Without the server's detail, the status text follows.
    fake.enqueue("DELETE", "/sessions/m2", FakeReply(500));
    ASSERT_TRUE(removes("m2", true));
    EXPECT_EQ(deletion.deleteError(), "Couldn't delete the session: Request failed (500)");

    // Cancelled: nothing is sent and the error stays.
    ASSERT_TRUE(removes("m3", false));
    EXPECT_EQ(deletes("m3"), 0);
    EXPECT_EQ(deletion.deleteError(), "Couldn't delete the session: Request failed (500)");

    QSignalSpy errors(&deletion, &SessionDeletion::deleteErrorChanged);
    fake.enqueue("DELETE", "/sessions/m3", FakeReply(204));
    ASSERT_TRUE(removes("m3", true));
    EXPECT_EQ(deletion.deleteError(), "");
    EXPECT_EQ(errors.count(), 1);
    EXPECT_EQ(model->sessions()->size(), 2);
}

TEST_F(SessionDeletionTest, DeletingAMeetingRemovesItsRowWithoutAFetch)
{
    history::SessionDayModel days;
    QAbstractItemModelTester tester(&days, QAbstractItemModelTester::FailureReportingMode::Fatal);
    days.setPanel(model.get());
    fetchThree();
    ASSERT_EQ(days.rowCount(), 3);
    QSignalSpy removed(&days, &QAbstractItemModel::rowsRemoved);
    QSignalSpy resets(&days, &QAbstractItemModel::modelReset);

    fake.enqueue("DELETE", "/sessions/m3", FakeReply(204));
    ASSERT_TRUE(removes("m3", true));
    EXPECT_EQ(days.rowCount(), 2);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(resets.count(), 0);

    for (const char *id : {"m1", "m2"}) {
        fake.enqueue("DELETE", QStringLiteral("/sessions/") + id, FakeReply(204));
        ASSERT_TRUE(removes(id, true));
    }
    EXPECT_EQ(days.rowCount(), 0);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_TRUE(model->hasSessions()); // an empty list, not an absent one
    EXPECT_EQ(sessionFetches(), 1);
    EXPECT_EQ(deletion.deleteError(), "");
}

// A delete from the meeting's own page: the panel model leaves that page once the
// meeting is gone, but keeps a page the user opened while the delete ran.
TEST_F(SessionDeletionTest, ADeleteLeavesTheDeletedMeetingsPageOnly)
{
    fetchThree();
    model->push(AppRoute::sessionDetail("m1"));
    fake.enqueue("DELETE", "/sessions/m1", FakeReply(204));
    ASSERT_TRUE(removes("m1", true));
    EXPECT_TRUE(model->path().isEmpty());
    EXPECT_EQ(alerts->shown.size(), 1) << "one question, and no alert after it";

    model->push(AppRoute::sessionDetail("m2"));
    alerts->answers.push_back(true);
    const auto hold = fake.enqueueHeld("DELETE", "/sessions/m2", FakeReply(204));
    deletion.remove(meeting("m2", std::nullopt));
    ASSERT_TRUE(hold->waitForArrivals(1));
    model->pop();
    model->push(AppRoute::sessionDetail("m3"));
    hold->release();
    ASSERT_TRUE(waitUntil([&] { return !deletion.isDeleting(); }));
    EXPECT_EQ(model->path(), QList{AppRoute::sessionDetail("m3")});
}

// The page goes while its delete waits for the server: the delete still lands in the
// list, and nothing is written into the page.
TEST_F(SessionDeletionTest, ADeleteOutlivesItsPage)
{
    fetchThree();
    auto page = std::make_unique<SessionDeletion>();
    page->attach(model.get(), [alerts = alerts] { return alerts; });
    alerts->answers.push_back(true);
    fake.enqueue("DELETE", "/sessions/m2", FakeReply(204));
    page->remove(meeting("m2", std::nullopt));
    ASSERT_TRUE(page->isDeleting());
    page.reset();
    EXPECT_TRUE(waitUntil([&] { return model->sessions()->size() == 2; }));
    EXPECT_EQ(deletes("m2"), 1);
    // The delete ends with the home data's reload.
    EXPECT_TRUE(waitUntil([&] { return fake.requestCount("GET", "/home") == 1 && !model->homeState().isLoading(); }));
}

} // namespace
