#include "Cadro/platform/InstanceServer.h"
#include "Cadro/platform/RunningInstance.h"
#include "Cadro/platform/SingleInstance.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/Wait.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;
using namespace cadro::platform;
using cadro::test::ManualLiveClock;
using cadro::test::waitUntil;

namespace {

const QString cadroLink = QStringLiteral("cadro://auth/confirm-email?token=one-time");

class SingleInstanceTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("instance"));
    ManualLiveClock firstClock, secondClock;
};

} // namespace

TEST_F(SingleInstanceTest, ASecondLaunchAsksTheRunningCopyToShowItsBarAfterHalfASecondAndQuits)
{
    SingleInstance first(path, firstClock);
    QSignalSpy shown(&first, &SingleInstance::showRequested);
    ASSERT_TRUE(first.launch());
    EXPECT_FALSE(first.anotherCopyRuns());

    SingleInstance second(path, secondClock);
    QSignalSpy quit(&second, &SingleInstance::quitRequested);
    EXPECT_FALSE(second.launch());
    EXPECT_TRUE(second.anotherCopyRuns());

    secondClock.advance(499ms);
    EXPECT_EQ(secondClock.pendingSleeps(), 1) << "the hand-over waits for half a second";
    secondClock.advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return shown.count() == 1 && quit.count() == 1; }));
    // The first copy's answer stands for the rest of its life: it never hands over itself.
    EXPECT_FALSE(first.anotherCopyRuns());
}

TEST_F(SingleInstanceTest, LinksOfASecondCopyReachTheRunningOneAtOnceAndNoShowFollows)
{
    SingleInstance first(path, firstClock);
    QSignalSpy shown(&first, &SingleInstance::showRequested);
    QSignalSpy links(&first, &SingleInstance::linksOpened);
    ASSERT_TRUE(first.launch());

    SingleInstance second(path, secondClock);
    QSignalSpy quit(&second, &SingleInstance::quitRequested);
    EXPECT_FALSE(second.launch());
    second.openLinks({QStringLiteral("--verbose"), cadroLink, QStringLiteral("https://example.com/")});
    ASSERT_TRUE(waitUntil([&] { return links.count() == 1 && quit.count() == 1; }));
    EXPECT_EQ(links.at(0).at(0).toStringList(), QStringList{cadroLink});

    // Past the hand-over delay. A show the second copy still sent would reach the running
    // copy before the links of a third copy launched after it: once those are in, none came.
    secondClock.advance(1s);
    ManualLiveClock thirdClock;
    SingleInstance third(path, thirdClock);
    EXPECT_FALSE(third.launch());
    third.openLinks({cadroLink});
    ASSERT_TRUE(waitUntil([&] { return links.count() == 2; }));
    EXPECT_EQ(shown.count(), 0);
    EXPECT_EQ(quit.count(), 1);
}

TEST_F(SingleInstanceTest, TheOnlyCopyHandlesItsOwnLinksAndIgnoresOtherArguments)
{
    SingleInstance only(path, firstClock);
    QSignalSpy links(&only, &SingleInstance::linksOpened);
    ASSERT_TRUE(only.launch());
    only.openLinks({QStringLiteral("-CadroResetOnboarding")});
    EXPECT_EQ(links.count(), 0);
    only.openLinks({cadroLink});
    ASSERT_EQ(links.count(), 1);
    EXPECT_EQ(links.at(0).at(0).toStringList(), QStringList{cadroLink});
}

TEST_F(SingleInstanceTest, ASocketLeftByACopyThatIsGoneDoesNotStopTheNextOne)
{
    // A socket file nobody listens on, as a crashed copy leaves it.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    close(fd);
    ASSERT_TRUE(QFile::exists(path));

    SingleInstance next(path, firstClock);
    EXPECT_TRUE(next.launch());
    SingleInstance later(path, secondClock);
    EXPECT_FALSE(later.launch());
}

TEST_F(SingleInstanceTest, TheRunningCopyAnswersEachMessageAndRefusesBadOnesWithoutActing)
{
    InstanceServer server(firstClock);
    QSignalSpy received(&server, &InstanceServer::messageReceived);
    ASSERT_TRUE(server.listen(path));

    // Sends raw bytes as a later copy would; the answer, "" when closed without one.
    auto ask = [&](const QByteArray &bytes) {
        QLocalSocket socket;
        socket.connectToServer(path);
        socket.write(bytes);
        QByteArray got;
        waitUntil([&] {
            got += socket.readAll();
            return socket.state() != QLocalSocket::ConnectedState;
        });
        return got + socket.readAll();
    };
    EXPECT_EQ(ask("show\n\n"), "ok\n");
    EXPECT_EQ(received.count(), 1);
    EXPECT_EQ(ask("open /etc/passwd\n\n"), "refused\n");
    EXPECT_EQ(ask(QByteArray(9000, 'x')), "refused\n");
    EXPECT_EQ(received.count(), 1);
}

TEST_F(SingleInstanceTest, AConnectionThatSendsNothingIsClosedAfterTheReadTimeout)
{
    InstanceServer server(firstClock);
    ASSERT_TRUE(server.listen(path));
    QLocalSocket idle;
    idle.connectToServer(path);
    QSignalSpy closed(&idle, &QLocalSocket::disconnected);
    // Taken in: its deadline runs.
    ASSERT_TRUE(waitUntil([&] { return firstClock.pendingSleeps() == 1; }));
    firstClock.advance(InstanceServer::readTimeout - 1ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(closed.count(), 0);
    firstClock.advance(1ms);
    EXPECT_TRUE(waitUntil([&] { return closed.count() == 1; }));
}

TEST_F(SingleInstanceTest, OnlyAFewConnectionsAreServedAtOnce)
{
    InstanceServer server(firstClock);
    ASSERT_TRUE(server.listen(path));
    std::vector<std::unique_ptr<QLocalSocket>> sockets;
    std::vector<std::unique_ptr<QSignalSpy>> closes;
    for (int i = 0; i < InstanceServer::maxConnections + 1; ++i) {
        sockets.push_back(std::make_unique<QLocalSocket>());
        closes.push_back(std::make_unique<QSignalSpy>(sockets.back().get(), &QLocalSocket::disconnected));
        sockets.back()->connectToServer(path);
    }
    EXPECT_TRUE(waitUntil([&] { return closes.back()->count() == 1; }));
    for (int i = 0; i < InstanceServer::maxConnections; ++i)
        EXPECT_EQ(closes[i]->count(), 0) << i;
}

TEST_F(SingleInstanceTest, ARunningCopyThatDoesNotAnswerStillLetsTheSecondCopyQuit)
{
    // Listens but never reads: a copy that hangs.
    QLocalServer hung;
    ASSERT_TRUE(hung.listen(path));
    SingleInstance second(path, secondClock);
    QSignalSpy quit(&second, &SingleInstance::quitRequested);
    EXPECT_FALSE(second.launch());
    second.openLinks({cadroLink});
    QCoreApplication::processEvents();
    EXPECT_EQ(quit.count(), 0);
    secondClock.advance(RunningInstance::answerTimeout);
    EXPECT_EQ(quit.count(), 1);
}

// Another user's process on the socket: as root, a child drops to "nobody" and listens
// (the second copy must not hand it links) or connects (the running copy must not act).
class OtherUserTest : public SingleInstanceTest {
protected:
    static constexpr uid_t nobody = 65534;

    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "needs root to run a process as another user";
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ReadOther | QFileDevice::WriteOther
                                              | QFileDevice::ExeOther);
    }

    // Runs `body` in a child process as nobody; returns its pid. The child writes one
    // byte to the pipe when it is ready.
    template <class Body>
    pid_t asNobody(Body body)
    {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(ready[0]);
            if (setgid(nobody) != 0 || setuid(nobody) != 0)
                _exit(90);
            _exit(body(ready[1]));
        }
        close(ready[1]);
        char byte = 0;
        EXPECT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        return pid;
    }

    sockaddr_un address() const
    {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        qstrncpy(a.sun_path, QFile::encodeName(path).constData(), sizeof a.sun_path);
        return a;
    }
};

TEST_F(OtherUserTest, ASecondCopyDoesNotTakeAnotherUsersProcessForTheRunningCopy)
{
    const sockaddr_un a = address();
    const pid_t child = asNobody([&a](int ready) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (bind(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) != 0 || listen(fd, 4) != 0)
            return 91;
        chmod(a.sun_path, 0777);
        (void)!write(ready, "r", 1);
        pause();
        return 0;
    });
    EXPECT_EQ(RunningInstance::find(path, secondClock), nullptr);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

TEST_F(OtherUserTest, TheRunningCopyIgnoresAnotherUsersConnection)
{
    InstanceServer server(firstClock);
    QSignalSpy received(&server, &InstanceServer::messageReceived);
    ASSERT_TRUE(server.listen(path));
    QFile::setPermissions(path, QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadOwner
                                    | QFileDevice::WriteOwner);
    const sockaddr_un a = address();
    // Exit code: 0 closed without an answer, 1 answered, 92 could not connect.
    const pid_t child = asNobody([&a](int ready) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        const bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) == 0;
        (void)!write(ready, "r", 1);
        if (!connected)
            return 92;
        // The server may already have dropped this connection: a broken pipe must end the
        // write, not the child, or the test would read a signal as a failure.
        (void)!send(fd, "show\n\n", 6, MSG_NOSIGNAL);
        char answer[16];
        return read(fd, answer, sizeof answer) > 0 ? 1 : 0;
    });
    int status = -1;
    EXPECT_TRUE(waitUntil([&] { return waitpid(child, &status, WNOHANG) == child; }));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(received.count(), 0);
}
