#pragma once

#include "CadroCore/live/LiveSocket.h"

#include <QUrl>
#include <memory>

namespace cadro {

// Makes the real-time socket for a WebSocket URL. The socket is not started.
class LiveSocketFactory {
public:
    virtual ~LiveSocketFactory() = default;
    virtual std::shared_ptr<LiveSocket> make(const QUrl &url) = 0;
};

} // namespace cadro
