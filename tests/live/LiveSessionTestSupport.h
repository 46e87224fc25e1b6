#pragma once

#include "CadroCore/common/CancellationToken.h"
#include "CadroCore/common/LiveClock.h"
#include "CadroCore/live/AudioFrameSource.h"
#include "CadroCore/live/LiveSocketFactory.h"
#include "CadroCore/live/LiveSocketInbox.h"
#include "tests/live/SocketTestSupport.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace cadro::test {

// A live socket the test plays the server of: it pushes text and ends the stream by
// hand, and reads what the engine sent. Closing ends the stream at once.
class TestLiveSocket final : public LiveSocket {
public:
    explicit TestLiveSocket(QUrl url) : url(std::move(url)), m_inbox(LiveSocketInbox::create()) {}
    ~TestLiveSocket() override { m_inbox->finish(); }

    QCoro::Task<Next> nextMessage() override { return countTaken(m_inbox, m_taken); }
    void resume() override { resumed = true; }
    void send(const QString &text) override
    {
        if (!closed)
            texts.append(text);
    }
    void sendAudio(QByteArray frame) override
    {
        std::lock_guard lock(m_mutex);
        if (!closed)
            m_frames.append(std::move(frame));
    }
    void close() override
    {
        closed = true;
        m_inbox->finish();
    }

    // --- the server's side ---
    void serverSends(const QString &text)
    {
        ++m_sent;
        m_inbox->push(text);
    }
    void serverEnds(std::optional<LiveSocketFailure> failure = std::nullopt)
    {
        if (!m_ended) {
            m_ended = true;
            ++m_sent;
        }
        m_inbox->finish(std::move(failure));
    }

    // The items the server sent so far (texts and its end) and those the engine has taken
    // from the socket: a test waits for `read()` to know that the engine has read, and
    // acted on, everything sent. A socket the engine closed reads no more.
    int sent() const { return m_sent; }
    int taken() const { return *m_taken; }
    bool read() const { return closed || taken() >= sent(); }

    QList<QByteArray> frames() const
    {
        std::lock_guard lock(m_mutex);
        return m_frames;
    }

    const QUrl url;
    bool resumed = false;
    std::atomic<bool> closed = false;
    QStringList texts;

private:
    // The count moves in the resumption that hands the item to the engine, which acts on it
    // before control returns to the event loop. It outlives the socket for a read in flight.
    static QCoro::Task<Next> countTaken(std::shared_ptr<LiveSocketInbox> inbox, std::shared_ptr<int> taken)
    {
        Next next = co_await LiveSocketInbox::next(std::move(inbox));
        ++*taken;
        co_return next;
    }

    std::shared_ptr<LiveSocketInbox> m_inbox;
    std::shared_ptr<int> m_taken = std::make_shared<int>(0);
    int m_sent = 0;
    bool m_ended = false;
    mutable std::mutex m_mutex;
    QList<QByteArray> m_frames;
};

class TestLiveSocketFactory final : public LiveSocketFactory {
public:
    std::shared_ptr<LiveSocket> make(const QUrl &url) override
    {
        made.push_back(std::make_shared<TestLiveSocket>(url));
        return made.back();
    }
    std::vector<std::shared_ptr<TestLiveSocket>> made;
};

// A frame source the test drives by hand: it delivers frames and errors when told.
class TestAudioFrameSource final : public AudioFrameSource {
public:
    Expected<void, QString> start(FrameCallback onFrame, ErrorCallback onError) override
    {
        ++starts;
        if (startFailure)
            return Unexpected{*startFailure};
        std::lock_guard lock(m_mutex);
        m_onFrame = std::move(onFrame);
        m_onError = std::move(onError);
        return {};
    }
    void stop() override
    {
        ++stops;
        std::lock_guard lock(m_mutex);
        m_onFrame = nullptr;
        m_onError = nullptr;
    }

    bool isRunning() const
    {
        std::lock_guard lock(m_mutex);
        return bool(m_onFrame);
    }
    // One microphone frame, then one system-audio frame, as capture delivers them.
    void deliverPair(const QByteArray &mic, const QByteArray &system)
    {
        std::lock_guard lock(m_mutex);
        if (!m_onFrame)
            return;
        m_onFrame(AudioSource::Mic, mic);
        m_onFrame(AudioSource::System, system);
    }
    // Calls the error callback kept from the last start, even after stop (a late report).
    void reportError(const QString &message) const
    {
        ErrorCallback callback;
        {
            std::lock_guard lock(m_mutex);
            callback = m_onError ? m_onError : m_lastError;
        }
        if (callback)
            callback(message);
    }
    // Keeps the current error callback so that a test can call it after a restart.
    void keepErrorCallback()
    {
        std::lock_guard lock(m_mutex);
        m_lastError = m_onError;
    }

    std::optional<QString> startFailure;
    int starts = 0;
    int stops = 0;

private:
    mutable std::mutex m_mutex;
    FrameCallback m_onFrame;
    ErrorCallback m_onError;
    ErrorCallback m_lastError;
};

// Keeps the completion of a task that the test does not await.
class Running {
public:
    explicit Running(QCoro::Task<> task) : m_done(std::make_shared<bool>(false)) { watch(std::move(task), m_done); }
    bool isDone() const { return *m_done; }
    bool wait(int timeoutMs = 5000) const { return waitUntil([this] { return isDone(); }, timeoutMs); }

private:
    static QCoro::Task<> watch(QCoro::Task<> task, std::shared_ptr<bool> done)
    {
        co_await std::move(task);
        *done = true;
    }
    std::shared_ptr<bool> m_done;
};

// Waits until every request of `network` has its answer (background calls the engine
// does not wait for), so that none is cut off when the test tears the client down.
inline bool waitForNetworkIdle(QNetworkAccessManager &network, int timeoutMs = 5000)
{
    const bool idle = waitUntil(
        [&] {
            const auto replies = network.findChildren<QNetworkReply *>();
            return std::all_of(replies.begin(), replies.end(), [](QNetworkReply *r) { return r->isFinished(); });
        },
        timeoutMs);
    QCoreApplication::processEvents();
    return idle;
}

// Runs what the event loop still holds (queued resumptions, deferred deletes), so that
// nothing a test started outlives it.
inline void drainEvents()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace cadro::test
