#pragma once

#include "CadroCore/api/ClientIdentity.h"
#include "CadroCore/common/LiveClock.h"
#include "CadroCore/live/LiveSocketFactory.h"
#include "CadroCore/live/TaskLiveSocket.h"

#include <memory>

namespace cadro {

// Makes the application's sockets: a TaskLiveSocket over a QWebSocketTask whose opening
// handshake carries the client's identity headers, with a 2 s close grace and a 60 s
// handshake timeout on the given clock.
class QWebSocketLiveSocketFactory final : public LiveSocketFactory {
public:
    QWebSocketLiveSocketFactory(ClientIdentity identity, std::shared_ptr<LiveClock> clock,
                                TaskLiveSocket::Options options = {});

    // Call on the thread that will own the socket.
    std::shared_ptr<LiveSocket> make(const QUrl &url) override;

private:
    ClientIdentity m_identity;
    std::shared_ptr<LiveClock> m_clock;
    TaskLiveSocket::Options m_options;
};

} // namespace cadro
