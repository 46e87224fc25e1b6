#pragma once

#include "CadroCore/live/WebSocketTask.h"

namespace cadro::bench {

// A WebSocket task beneath the client's socket that takes every message at once and
// counts its bytes, so a figure measures the client's own cost. Stalled, the one message
// in flight never completes, as over a link that stopped moving.
class NullWebSocketTask final : public WebSocketTask {
public:
    explicit NullWebSocketTask(bool stalled = false) : m_stalled(stalled) {}

    std::optional<int> handshakeStatus() const override { return 101; }
    int closeCode() const override { return 0; }
    std::optional<QByteArray> closeReason() const override { return std::nullopt; }
    void resume() override {}
    void send(WebSocketMessage message, SendCompletion completion) override
    {
        bytes += message.data.size();
        if (m_stalled)
            m_held = std::move(completion);
        else
            completion(std::nullopt);
    }
    void receive(ReceiveCompletion) override {}
    void cancel(int, std::optional<QByteArray>) override { m_held = nullptr; }

    qint64 bytes = 0;

private:
    bool m_stalled;
    SendCompletion m_held;
};

} // namespace cadro::bench
