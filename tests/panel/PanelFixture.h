/*
 * Gives the panel tests an AppPanelModel that talks to a fake service and reads a manual clock. A
 * test queues replies on the service first, then starts one of the model's coroutines and waits
 * until a shared flag says it has ended. The flag is set by a wrapper coroutine, so a test can
 * either wait at once or keep the task and look at it later.
 */
#pragma once

#include "Cadro/panel/AppPanelModel.h"
#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/InMemoryTokenStore.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServiceClient.h"
#include "tests/support/Wait.h"
#include "tests/support/fake/FakeService.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace cadro::panel {
// Found by GoogleTest through the type's own namespace, so it must stay in cadro::panel to be used
// in failure messages.
inline void PrintTo(const LoadState &s, std::ostream *os)
{
    *os << "LoadState(" << int(s.kind) << ", \"" << s.message.toStdString() << "\")";
}
} // namespace cadro::panel

namespace cadro::test {

// Runs a task to its end while the test goes on; `done` tells when it has.
inline QCoro::Task<> runToEnd(QCoro::Task<> task, std::shared_ptr<bool> done)
{
    // If the task throws, the await rethrows and `done` stays false, so a waiting test times out.
    co_await std::move(task);
    *done = true;
}

class PanelTest : public testing::Test, protected cadro::test::ServiceClient {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startService());
        clock = std::make_shared<ManualLiveClock>();
        model = std::make_unique<panel::AppPanelModel>(*client, clock);
    }

    // Starts the task and keeps it; `finished()` tells when it has ended.
    struct Started {
        QCoro::Task<> task;
        std::shared_ptr<bool> done;
        bool finished() const { return *done; }
    };
    static Started start(QCoro::Task<> task)
    {
        // The flag is shared between the coroutine and the returned value, so it stays valid
        // whichever of them goes first.
        auto done = std::make_shared<bool>(false);
        return Started{runToEnd(std::move(task), done), done};
    }
    static bool finish(QCoro::Task<> task)
    {
        // Holds the task in a local for the whole wait; the result is false if it has not ended by
        // the time waitUntil gives up.
        const Started started = start(std::move(task));
        return waitUntil([&] { return started.finished(); });
    }

    // Queues one reply with meetings "m1" to "m<count>": a count of 2 gives
    // [{"id":"m1"},{"id":"m2"}], and 0 gives an empty list.
    void answerSessions(int count)
    {
        QByteArray body = "[";
        for (int i = 1; i <= count; ++i)
            body += (i > 1 ? "," : "") + QByteArray(R"({"id":"m)") + QByteArray::number(i) + R"("})";
        fake.enqueue("GET", "/sessions", FakeReply(200, body + "]"));
    }
    int sessionFetches() const { return fake.requestCount("GET", "/sessions"); }

    std::shared_ptr<ManualLiveClock> clock;
    std::unique_ptr<panel::AppPanelModel> model;
};

} // namespace cadro::test
