/*
 * Runs the transcript, interim and signal list models against a LiveSession that is fed by a
 * scripted socket, a fake service and a manual clock. The fixture brings the session to life, the
 * tests push JSON texts through its socket, and the models' rows and change signals are compared
 * with what the session holds. One test sends thousands of lines to check that each costs a single
 * insertion; the other follows the models from before the start, through a restart, to the
 * destruction of the session.
 */
#include "Cadro/live/InterimModel.h"
#include "Cadro/live/SignalModel.h"
#include "Cadro/live/TranscriptModel.h"
#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/InMemoryTokenStore.h"
#include "CadroCore/live/LiveSession.h"
#include "tests/live/LiveSessionTestSupport.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServiceClient.h"
#include "tests/support/fake/FakeService.h"

#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace cadro;
using namespace cadro::test;
using namespace std::chrono_literals;

namespace {

QString message(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Without a speaker the key is left out altogether, which the session treats as a speaker of its
// own, shown as plain "Speaker".
QString transcript(const QString &text, bool isFinal, std::optional<qint64> speaker = std::nullopt)
{
    QJsonObject object{{"type", "transcript"}, {"text", text}, {"is_final", isFinal}};
    if (speaker)
        object.insert("speaker", *speaker);
    return message(object);
}

QString signal(const QString &id, std::optional<qint64> transcriptIndex = std::nullopt)
{
    QJsonObject object{{"type", "signal"}, {"id", id}, {"suggestion", "Ask about " + id}};
    if (transcriptIndex)
        object.insert("transcript_index", *transcriptIndex);
    return message(object);
}

// Looks the role up by its name in reverse. The name must match roleNames() exactly: QHash::key
// returns 0 for an unknown value, and 0 is Qt::DisplayRole, so a misspelling reads a different
// role instead of failing.
QVariant cell(const QAbstractItemModel &model, int row, const char *role)
{
    return model.data(model.index(row, 0), model.roleNames().key(role));
}

class LiveModelsTest : public testing::Test, protected cadro::test::ServiceClient {
protected:
    void SetUp() override
    {
        // The service has to run before the session is made, because its addresses go into the
        // AppEnvironment.
        ASSERT_TRUE(startService());
        session = std::make_unique<LiveSession>(
            client.get(), AppEnvironment{"test", QUrl(fake.baseUrl()), QUrl(fake.webSocketBaseUrl()), false}, audio,
            sockets, clock);
    }

    // The order matters: a live session is cancelled first, the requests this causes are waited
    // out, and then the session goes, while the network and the fakes it uses still exist.
    // Draining comes last to run what the destruction left in the event queue.
    void TearDown() override
    {
        if (session->phase().kind() == LivePhase::Kind::Live) {
            Running cancelling(session->cancel());
            EXPECT_TRUE(cancelling.wait());
        }
        EXPECT_TRUE(waitForNetworkIdle(network));
        session.reset();
        drainEvents();
    }

    // Starts the session under the given id and sends the "listening" status that takes it to
    // Live. Returns null if no socket was made, so callers assert on it. The socket still belongs
    // to the factory's list, and a second start adds another one behind it.
    TestLiveSocket *startLive(const QString &id)
    {
        // Queued before the start, so that the reply is there when the request arrives.
        fake.enqueue("POST", "/sessions", FakeReply::json(200, QJsonObject{{"id", id}}));
        Running starting(session->start(
            SessionStartRequest("sales", std::nullopt, "en-US", "explicit", std::nullopt, std::nullopt, "balanced")));
        EXPECT_TRUE(starting.wait());
        if (sockets->made.empty())
            return nullptr;
        TestLiveSocket *socket = sockets->made.back().get();
        send(*socket, message({{"type", "status"}, {"status", "listening"}}));
        return socket;
    }

    // Several passes of the event loop let work that was queued by other queued work finish, so a
    // test can check the models right after the call.
    static void send(TestLiveSocket &socket, const QString &text)
    {
        socket.serverSends(text);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    std::shared_ptr<ManualLiveClock> clock = std::make_shared<ManualLiveClock>();
    std::shared_ptr<TestAudioFrameSource> audio = std::make_shared<TestAudioFrameSource>();
    std::shared_ptr<TestLiveSocketFactory> sockets = std::make_shared<TestLiveSocketFactory>();
    std::unique_ptr<LiveSession> session;
};

TEST_F(LiveModelsTest, EachFinalLineIsOneInsertedRow)
{
    TestLiveSocket *socket = startLive("s1");
    ASSERT_TRUE(socket);
    TranscriptModel lines;
    lines.setSession(session.get());
    QSignalSpy inserted(&lines, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(&lines, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&lines, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&lines, &QAbstractItemModel::dataChanged);

    // Each round sends two interim texts and one final one, 6000 messages in all, and the event
    // loop gets a turn after every 100 rounds. Up to 300 messages thus go out in between, and
    // their final lines must still be announced one by one.
    constexpr int count = 2000;
    for (int i = 0; i < count; ++i) {
        const qint64 speaker = i % 3;
        socket->serverSends(transcript("line", false, speaker));
        socket->serverSends(transcript(QString("line %1 in").arg(i), false, speaker));
        socket->serverSends(transcript(QString("line %1 in full").arg(i), true, speaker));
        if (i % 100 == 99)
            QCoreApplication::processEvents();
    }
    ASSERT_TRUE(waitUntil([&] { return session->transcript().size() == count; }));

    ASSERT_EQ(inserted.size(), count);
    for (int i = 0; i < count; ++i) {
        const QList<QVariant> &args = inserted.at(i);
        // The arguments of rowsInserted are parent, first and last; both being i means a single
        // row appended at the end.
        ASSERT_EQ(args.at(1).toInt(), i);
        ASSERT_EQ(args.at(2).toInt(), i) << "one row per line";
    }
    // Interim texts belong to another model and must leave no trace here, not even a dataChanged.
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(removed.size(), 0);
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(lines.rowCount(), count);
    EXPECT_EQ(cell(lines, 1999, "text").toString(), "line 1999 in full");
    // Sequences count from 1, so row 1999 has 2000. Its speaker is 1999 % 3 = 1.
    EXPECT_EQ(cell(lines, 1999, "sequence").toLongLong(), 2000);
    EXPECT_EQ(cell(lines, 1999, "speakerLabel").toString(), "Speaker 1");
}

TEST_F(LiveModelsTest, ModelsFollowTheSessionRowByRow)
{
    // Made before the session runs, so that they follow it from the first row; the
    // testers check every change against the model rules.
    TranscriptModel lines;
    InterimModel words;
    SignalModel cards;
    QAbstractItemModelTester linesTester(&lines);
    QAbstractItemModelTester wordsTester(&words);
    QAbstractItemModelTester cardsTester(&cards);
    for (LiveListModel *model : std::initializer_list<LiveListModel *>{&lines, &words, &cards})
        model->setSession(session.get());

    TestLiveSocket *socket = startLive("s1");
    ASSERT_TRUE(socket);
    QSignalSpy wordRows(&words, &QAbstractItemModel::rowsInserted);
    QSignalSpy wordEdits(&words, &QAbstractItemModel::dataChanged);
    // One row per speaker: the second text of speaker 2 edits that row, so four messages give
    // three insertions and one edit. Rows are sorted by speaker, not by arrival, with the unnamed
    // speaker ahead of 1 and 2.
    send(*socket, transcript("so", false, 2));
    send(*socket, transcript("well", false));
    send(*socket, transcript("so we", false, 2));
    send(*socket, transcript("right", false, 1));
    ASSERT_EQ(words.rowCount(), 3);
    EXPECT_EQ(wordRows.size(), 3);
    EXPECT_EQ(wordEdits.size(), 1);
    EXPECT_EQ(cell(words, 0, "speaker"), QVariant());
    EXPECT_EQ(cell(words, 0, "speakerLabel").toString(), "Speaker");
    EXPECT_EQ(cell(words, 1, "text").toString(), "right");
    EXPECT_EQ(cell(words, 2, "text").toString(), "so we");

    // A final line clears the interim row of its own speaker. The first takes away speaker 2 and
    // the second the unnamed one, which leaves speaker 1 alone.
    send(*socket, transcript("so we agreed", true, 2));
    send(*socket, transcript("one", true));
    send(*socket, transcript("two", true));
    EXPECT_EQ(words.rowCount(), 1);
    EXPECT_EQ(cell(words, 0, "speaker").toLongLong(), 1);
    ASSERT_EQ(lines.rowCount(), 3);

    // Suggestions take the rows the session gives them.
    QSignalSpy cardRows(&cards, &QAbstractItemModel::rowsInserted);
    // Without an index, "late" is anchored after the three lines there are so far. "first" is
    // anchored at 1 and so goes in above it at row 0, and the repeated "late" adds no row.
    send(*socket, signal("late"));
    send(*socket, signal("first", 1));
    send(*socket, signal("late"));
    ASSERT_EQ(cards.rowCount(), 2);
    EXPECT_EQ(cardRows.at(1).at(1).toInt(), 0);
    EXPECT_EQ(cell(cards, 0, "signalID").toString(), "first");
    EXPECT_EQ(cell(cards, 0, "liveSignal").value<LiveSignal>(), session->liveSignals().at(0));
    EXPECT_EQ(cell(cards, 1, "anchor").toLongLong(), 3);

    // A speaker named later relabels the rows in place.
    QSignalSpy relabelled(&lines, &QAbstractItemModel::dataChanged);
    send(*socket, message({{"type", "speaker_map"}, {"map", QJsonObject{{"2", "Ana"}, {"1", "Ben"}}}}));
    ASSERT_EQ(relabelled.size(), 1);
    EXPECT_EQ(cell(lines, 0, "speakerLabel").toString(), "Ana");
    EXPECT_EQ(cell(words, 0, "speakerLabel").toString(), "Ben");

    // A model made now takes the rows as they are.
    TranscriptModel later;
    later.setSession(session.get());
    EXPECT_EQ(later.rowCount(), 3);

    // The next start empties every model by removing its rows.
    Running cancelling(session->cancel());
    ASSERT_TRUE(cancelling.wait());
    QSignalSpy resets(&lines, &QAbstractItemModel::modelReset);
    ASSERT_TRUE(startLive("s2"));
    EXPECT_EQ(lines.rowCount(), 0);
    EXPECT_EQ(words.rowCount(), 0);
    EXPECT_EQ(cards.rowCount(), 0);
    EXPECT_EQ(resets.size(), 0);

    // A released session leaves empty models behind.
    Running ending(session->cancel());
    ASSERT_TRUE(ending.wait());
    // Text that still arrives on the cancelled session's socket must not keep rows alive in the
    // models once the session is gone.
    send(*sockets->made.back(), transcript("gone", true));
    session.reset();
    EXPECT_EQ(later.session(), nullptr);
    EXPECT_EQ(later.rowCount(), 0);
    // TearDown dereferences the session, so a fresh one takes the place of the one destroyed
    // above.
    session = std::make_unique<LiveSession>(
        client.get(), AppEnvironment{"test", QUrl(fake.baseUrl()), QUrl(fake.webSocketBaseUrl()), false}, audio,
        sockets, clock);
}

} // namespace
