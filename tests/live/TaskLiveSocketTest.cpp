/*
 * Tests the live socket's queueing, closing, receiving and timeout rules with a scripted task in
 * place of a real connection. The test plays the network: it completes sends, delivers messages or
 * fails receives by hand, and moves the manual clock for the time limits. What the socket passed
 * down shows up in the task's `sent` and `cancels` lists, and what a consumer would see comes from
 * nextWithin() or PendingNext. A stream item is a text, an empty value for a normal end, or an
 * error.
 */
#include "CadroCore/live/TaskLiveSocket.h"
#include "tests/live/SocketTestSupport.h"
#include "tests/support/ManualLiveClock.h"

#include <gtest/gtest.h>

using namespace cadro;
using namespace cadro::test;
using namespace std::chrono_literals;

namespace {

QByteArray frame(int i)
{
    return "a" + QByteArray::number(i);
}

// The form describe() gives to the message made by frame(i), so expected lists can be compared as
// strings.
QString audio(int i)
{
    return QStringLiteral("audio:a%1").arg(i);
}

class TaskLiveSocketTest : public ::testing::Test {
protected:
    std::shared_ptr<ManualLiveClock> clock = std::make_shared<ManualLiveClock>();
    std::shared_ptr<ScriptedWebSocketTask> task = std::make_shared<ScriptedWebSocketTask>();
    // Declared last because members are initialised in order and this one needs the task and the
    // clock. It is the test's only owning pointer to the socket, so resetting it releases the
    // socket.
    std::shared_ptr<TaskLiveSocket> socket = TaskLiveSocket::create(task, clock);
};

TEST_F(TaskLiveSocketTest, OneMessageInFlightAndOldestWaitingAudioGivesWayBeyondForty)
{
    // With nothing in flight, this frame goes to the task at once and does not count towards the
    // forty that may wait.
    socket->sendAudio(frame(0)); // in flight
    socket->send("t1");
    for (int i = 1; i <= 20; ++i)
        socket->sendAudio(frame(i));
    socket->send("t2");
    for (int i = 21; i <= 45; ++i)
        socket->sendAudio(frame(i));
    // The socket hands over its next message only after the task completes the current one, so
    // everything else is still queued.
    EXPECT_EQ(task->sent.size(), 1);

    task->drainSends();

    // 45 frames waited behind the one in flight: the five oldest gave way, text stayed put.
    QStringList expected{audio(0), "t1"};
    for (int i = 6; i <= 20; ++i)
        expected.append(audio(i));
    expected.append("t2");
    for (int i = 21; i <= 45; ++i)
        expected.append(audio(i));
    EXPECT_EQ(describe(task->sent), expected);
}

TEST_F(TaskLiveSocketTest, TextIsNeverEvictedByAudio)
{
    socket->sendAudio(frame(0));
    for (int i = 0; i < 50; ++i)
        socket->send(QString::number(i));
    // Sixty frames are offered and forty may wait, so frames 1 to 20 give way and 21 to 60 remain.
    // The fifty texts do not count towards that limit.
    for (int i = 1; i <= 60; ++i)
        socket->sendAudio(frame(i));
    task->drainSends();

    ASSERT_EQ(task->sent.size(), 1 + 50 + 40);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(task->sent.at(1 + i).text, QString::number(i));
    EXPECT_EQ(describe(task->sent).last(), audio(60));
    // Index 0 is the first frame and 1 to 50 are the texts, so the oldest surviving frame is at
    // 51.
    EXPECT_EQ(describe(task->sent).at(51), audio(21));
}

TEST_F(TaskLiveSocketTest, CloseWithNothingQueuedFinishesAtOnce)
{
    socket->close();
    // The second close must change nothing, hence the single cancel below with 1000, the WebSocket
    // code for a normal closure.
    socket->close();

    EXPECT_EQ(task->cancels, QList<int>{1000});
    EXPECT_EQ(clock->pendingSleeps(), 0);
    auto end = nextWithin(*socket);
    ASSERT_TRUE(end && end->hasValue());
    // A value that holds nothing marks the normal end of the stream, as opposed to an error.
    EXPECT_FALSE(end->value().has_value());
}

TEST_F(TaskLiveSocketTest, CloseDropsWaitingAudioAndSendsQueuedTextEvenAfterRelease)
{
    socket->sendAudio(frame(0));
    socket->send("t1");
    for (int i = 1; i <= 10; ++i)
        socket->sendAudio(frame(i));
    socket->send("t2");
    // Started while the socket still exists, because the test gives up its pointer before the
    // stream ends.
    PendingNext pending(*socket);

    socket->close();
    // Messages offered after close() are dropped, even though earlier text is still being sent.
    socket->send("late");
    socket->sendAudio(frame(99));
    // The owner lets go at once; the send in flight keeps the socket going.
    std::weak_ptr<TaskLiveSocket> weak = socket;
    socket.reset();
    ASSERT_FALSE(weak.expired());

    task->drainSends();

    EXPECT_EQ(describe(task->sent), QStringList({audio(0), "t1", "t2"}));
    EXPECT_EQ(task->cancels, QList<int>{1000});
    // Once the last queued text is out, nothing holds the socket any more, and it goes away
    // without waiting for the grace period.
    EXPECT_TRUE(weak.expired());
    // Closing with a send in flight starts one 2 s grace sleep, and finishing early must leave no
    // sleep pending.
    EXPECT_EQ(clock->sleepRequests(), QList<LiveClock::Duration>{2s});
    EXPECT_EQ(clock->pendingSleeps(), 0);
    ASSERT_TRUE(pending.wait());
    ASSERT_TRUE(pending.result().hasValue());
    EXPECT_FALSE(pending.result().value().has_value());
}

TEST_F(TaskLiveSocketTest, CloseGraceEndsASlowDrainAndLaterFailuresChangeNothing)
{
    socket->sendAudio(frame(0));
    socket->send("t1");
    socket->close();

    // One millisecond before the 2 s limit the socket still waits for the send; at the limit it
    // cancels. The text "t1" is never sent, since the frame ahead of it did not complete in time.
    clock->advance(1999ms);
    EXPECT_TRUE(task->cancels.isEmpty());
    clock->advance(1ms);
    EXPECT_EQ(task->cancels, QList<int>{1000});

    // The send that was in flight fails afterwards: the socket has finished already.
    task->completeSend(QStringLiteral("broken pipe"));
    EXPECT_EQ(task->cancels, QList<int>{1000});
    EXPECT_EQ(describe(task->sent), QStringList{audio(0)});
    auto end = nextWithin(*socket);
    ASSERT_TRUE(end && end->hasValue());
    EXPECT_FALSE(end->value().has_value());
}

TEST_F(TaskLiveSocketTest, SendFailureAfterCloseEndsTheStreamNormally)
{
    socket->sendAudio(frame(0));
    socket->send("t1");
    socket->close();
    // After close() a failed send is no longer reported as an error. The socket cancels once,
    // drops the queued text and ends the stream normally.
    task->completeSend(QStringLiteral("connection reset"));

    EXPECT_EQ(task->cancels, QList<int>{1000});
    EXPECT_EQ(task->sent.size(), 1);
    auto end = nextWithin(*socket);
    ASSERT_TRUE(end && end->hasValue());
    EXPECT_FALSE(end->value().has_value());
}

TEST_F(TaskLiveSocketTest, ReceivedTextIsBufferedInOrderAndBinaryIsSkipped)
{
    socket->resume();
    ASSERT_TRUE(task->resumed);
    ASSERT_EQ(task->receivesWaiting(), 1);
    task->deliver(WebSocketMessage::fromText("one"));
    // A binary message yields no stream item, but the socket must still ask for the next message,
    // or "two" would never arrive.
    task->deliver(WebSocketMessage::fromBinary("\x01\x02"));
    task->deliver(WebSocketMessage::fromText("two"));
    EXPECT_EQ(task->receivesWaiting(), 1);
    // The failure must wait its turn behind the two buffered texts instead of overtaking them.
    task->failReceive(QStringLiteral("reset by peer"));

    // Everything arrived before the consumer started.
    auto first = nextWithin(*socket);
    auto second = nextWithin(*socket);
    auto end = nextWithin(*socket);
    // The stream stays failed: reading past the end gives the same error again instead of waiting
    // forever.
    auto again = nextWithin(*socket);
    ASSERT_TRUE(first && second && end && again);
    EXPECT_EQ(first->value(), QString("one"));
    EXPECT_EQ(second->value(), QString("two"));
    ASSERT_FALSE(end->hasValue());
    EXPECT_EQ(end->error(), LiveSocketFailure::transport("reset by peer"));
    ASSERT_FALSE(again->hasValue());
    EXPECT_EQ(again->error(), end->error());
    EXPECT_EQ(task->cancels, QList<int>{1000});

    // Nothing reaches the task once the socket has finished.
    socket->send("after");
    socket->sendAudio(frame(1));
    EXPECT_TRUE(task->sent.isEmpty());
}

TEST_F(TaskLiveSocketTest, AConsumerWaitingBeforeTheMessageIsWokenByIt)
{
    socket->resume();
    // The consumer waits on an empty stream here, the opposite order to the buffering test above.
    PendingNext pending(*socket);
    EXPECT_FALSE(pending.isReady());
    task->deliver(WebSocketMessage::fromText("hello"));
    ASSERT_TRUE(pending.wait());
    EXPECT_EQ(pending.result().value(), QString("hello"));
}

TEST_F(TaskLiveSocketTest, FailuresMapToTheServersRefusalOrCloseFrame)
{
    struct Case {
        const char *name;
        std::optional<int> status;
        int code;
        std::optional<QByteArray> reason;
        LiveSocketFailure expected;
    };
    // A handshake status other than 101 is a refusal and comes first, so 401 wins over close code
    // 1006. After an upgrade, a non-zero close code is reported with its reason, and an empty
    // reason or one that is not valid UTF-8 becomes none. With neither, the receive error "boom"
    // is passed on as a transport failure.
    const Case cases[] = {
        {"refused 403", 403, 0, std::nullopt, LiveSocketFailure::server(LiveSocketError::rejected(403))},
        {"refusal wins over a close code", 401, 1006, QByteArray("x"),
         LiveSocketFailure::server(LiveSocketError::rejected(401))},
        {"close with reason", 101, 4001, QByteArray("session ended"),
         LiveSocketFailure::server(LiveSocketError::closed(4001, QString("session ended")))},
        {"close with UTF-8 reason", 101, 4002, QByteArray("d\xc3\xa9j\xc3\xa0"),
         LiveSocketFailure::server(LiveSocketError::closed(4002, QString::fromUtf8("d\xc3\xa9j\xc3\xa0")))},
        {"close without reason", 101, 4001, std::nullopt,
         LiveSocketFailure::server(LiveSocketError::closed(4001, std::nullopt))},
        {"close with empty reason", 101, 1000, QByteArray(),
         LiveSocketFailure::server(LiveSocketError::closed(1000, std::nullopt))},
        {"close with invalid UTF-8", 101, 1008, QByteArray("\xff\xfe"),
         LiveSocketFailure::server(LiveSocketError::closed(1008, std::nullopt))},
        {"transport failure while open", 101, 0, std::nullopt, LiveSocketFailure::transport("boom")},
        {"transport failure before any answer", std::nullopt, 0, std::nullopt, LiveSocketFailure::transport("boom")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto t = std::make_shared<ScriptedWebSocketTask>();
        auto s = TaskLiveSocket::create(t, clock);
        s->resume();
        // The status, code and reason are set before the receive fails, so that the socket finds
        // them when it works out what the failure means.
        t->status = c.status;
        t->code = c.code;
        t->reason = c.reason;
        t->failReceive(QStringLiteral("boom"));

        auto end = nextWithin(*s);
        ASSERT_TRUE(end);
        ASSERT_FALSE(end->hasValue());
        EXPECT_EQ(end->error(), c.expected);
        EXPECT_EQ(t->cancels, QList<int>{1000});
    }
}

TEST_F(TaskLiveSocketTest, ReleasingAnUnstartedSocketCancelsWithGoingAwayAndEndsTheStream)
{
    PendingNext pending(*socket);
    // Without a close() first, release cancels with 1001, the WebSocket code for going away. A
    // waiting consumer does not keep the socket alive, but it still gets a normal end.
    socket.reset();

    EXPECT_EQ(task->cancels, QList<int>{1001});
    ASSERT_TRUE(pending.wait());
    ASSERT_TRUE(pending.result().hasValue());
    EXPECT_FALSE(pending.result().value().has_value());
}

TEST_F(TaskLiveSocketTest, ReleasingAFinishedSocketCancelsNothingMore)
{
    // The socket is already finished by the time it is released, so the 1001 of an early release
    // must not follow the 1000.
    socket->close();
    socket.reset();
    EXPECT_EQ(task->cancels, QList<int>{1000});
}

TEST_F(TaskLiveSocketTest, HandshakeTimeoutFailsOnlyAnUnansweredHandshake)
{
    struct Case {
        const char *name;
        std::optional<int> status;
        bool fails;
    };
    // Both cases share the fixture's clock, which is at 60 s when the second one begins, so the
    // limit has to count from each socket's own resume().
    for (const Case c : {Case{"no answer", std::nullopt, true}, Case{"upgraded", 101, false}}) {
        SCOPED_TRACE(c.name);
        auto t = std::make_shared<ScriptedWebSocketTask>();
        auto s = TaskLiveSocket::create(t, clock);
        s->resume();
        // Set after resume(), so the socket has to look at the status when the time runs out and
        // not only when it starts.
        t->status = c.status;
        clock->advance(59999ms);
        EXPECT_TRUE(t->cancels.isEmpty());
        clock->advance(1ms);
        if (!c.fails) {
            EXPECT_TRUE(t->cancels.isEmpty());
            continue;
        }
        EXPECT_EQ(t->cancels, QList<int>{1000});
        auto end = nextWithin(*s);
        ASSERT_TRUE(end);
        ASSERT_FALSE(end->hasValue());
        // The server never answered, so the failure carries no server error.
        EXPECT_FALSE(end->error().socketError.has_value());
    }
}

TEST_F(TaskLiveSocketTest, TextSentBeforeTheHandshakeWaitsInOrder)
{
    socket->send("context");
    socket->send("second");
    socket->resume();
    // The first text reaches the task although no handshake status exists yet. The second waits
    // for that send to complete, which keeps the order.
    EXPECT_EQ(describe(task->sent), QStringList{"context"});
    task->status = 101;
    task->drainSends();
    EXPECT_EQ(describe(task->sent), QStringList({"context", "second"}));
}

} // namespace
