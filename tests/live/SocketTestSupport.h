#pragma once

#include "CadroCore/live/LiveSocket.h"
#include "CadroCore/live/WebSocketTask.h"
#include "tests/support/Wait.h"

#include <QList>
#include <deque>
#include <optional>

namespace cadro::test {

// A nextMessage() call under way; the result is kept once the stream gives it.
class PendingNext {
public:
    explicit PendingNext(LiveSocket &socket) : m_result(std::make_shared<std::optional<LiveSocket::Next>>())
    {
        store(socket.nextMessage(), m_result);
    }
    bool isReady() const { return m_result->has_value(); }
    bool wait(int timeoutMs = 5000) const { return waitUntil([this] { return isReady(); }, timeoutMs); }
    const LiveSocket::Next &result() const { return **m_result; }

private:
    static QCoro::Task<> store(QCoro::Task<LiveSocket::Next> next,
                               std::shared_ptr<std::optional<LiveSocket::Next>> out)
    {
        auto value = co_await std::move(next);
        out->emplace(std::move(value));
    }

    std::shared_ptr<std::optional<LiveSocket::Next>> m_result;
};

// The socket's next stream item, or none when it did not come in time.
inline std::optional<LiveSocket::Next> nextWithin(LiveSocket &socket, int timeoutMs = 5000)
{
    PendingNext pending(socket);
    if (!pending.wait(timeoutMs))
        return std::nullopt;
    return pending.result();
}

// A WebSocketTask driven by hand: it records what the socket hands it and completes
// sends and receives only when the test says so, on the test's thread.
class ScriptedWebSocketTask final : public WebSocketTask {
public:
    std::optional<int> status;
    int code = 0;
    std::optional<QByteArray> reason;

    bool resumed = false;
    QList<WebSocketMessage> sent;
    QList<int> cancels;

    std::optional<int> handshakeStatus() const override { return status; }
    int closeCode() const override { return code; }
    std::optional<QByteArray> closeReason() const override { return reason; }

    void resume() override { resumed = true; }
    void send(WebSocketMessage message, SendCompletion completion) override
    {
        sent.append(std::move(message));
        m_sends.push_back(std::move(completion));
    }
    void receive(ReceiveCompletion completion) override { m_receives.push_back(std::move(completion)); }
    void cancel(int closeCode, std::optional<QByteArray>) override { cancels.append(closeCode); }

    int sendsInFlight() const { return int(m_sends.size()); }
    int receivesWaiting() const { return int(m_receives.size()); }

    // Completes the oldest send in flight.
    void completeSend(std::optional<QString> error = std::nullopt)
    {
        auto completion = std::move(m_sends.front());
        m_sends.pop_front();
        completion(std::move(error));
    }
    // Completes sends until none is in flight (each completion may start the next).
    void drainSends()
    {
        while (!m_sends.empty())
            completeSend();
    }
    // Completes the oldest waiting receive.
    void deliver(WebSocketMessage message) { takeReceive()(std::move(message)); }
    void failReceive(const QString &error) { takeReceive()(Unexpected{error}); }

private:
    ReceiveCompletion takeReceive()
    {
        auto completion = std::move(m_receives.front());
        m_receives.pop_front();
        return completion;
    }

    std::deque<SendCompletion> m_sends;
    std::deque<ReceiveCompletion> m_receives;
};

inline QStringList describe(const QList<WebSocketMessage> &messages)
{
    QStringList out;
    for (const auto &m : messages)
        out.append(m.isBinary() ? QStringLiteral("audio:") + QString::fromLatin1(m.data) : m.text);
    return out;
}

} // namespace cadro::test
