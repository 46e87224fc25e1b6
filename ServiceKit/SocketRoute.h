#pragma once

#include "ServiceKit/WireReply.h"
#include "ServiceKit/WireRequest.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace cadro::service {

class SocketPeer;

// How the server answers WebSocket upgrades under one path prefix.
struct SocketRoute {
    // When set, the upgrade is answered with this HTTP reply instead of 101 and the
    // connection closes; holds and delays work as for any reply.
    std::optional<WireReply> refusal;
    // When set and `refusal` is not, asked for each upgrade request: a reply refuses that
    // upgrade as `refusal` would, none accepts it (a check of the request's token).
    std::function<std::optional<WireReply>(const WireRequest &)> admit;
    // Text messages sent right after the handshake, in order.
    QStringList greeting;
    // When a received text is a JSON object whose "type" is a key here, these texts are
    // sent back in order (e.g. "stop" -> a "stopped" status).
    QHash<QString, QStringList> answersByType;
    // Called for each accepted peer after the greeting, before any of its messages are
    // read: the place to install a text handler or to keep the peer.
    std::function<void(SocketPeer &)> onAccepted;
};

} // namespace cadro::service
