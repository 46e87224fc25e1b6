#pragma once

#include "tests/support/fake/FakeReply.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace cadro::test {

class FakeSocketPeer;

// How the fake service answers WebSocket upgrades under one path prefix.
struct FakeSocketRoute {
    // When set, the upgrade is answered with this HTTP reply instead of 101 and the
    // connection closes; holds and delays work as for any reply.
    std::optional<FakeReply> refusal;
    // Text messages sent right after the handshake, in order.
    QStringList greeting;
    // When a received text is a JSON object whose "type" is a key here, these texts are
    // sent back in order (e.g. "stop" -> a "stopped" status).
    QHash<QString, QStringList> answersByType;
    // Called for each accepted peer after the greeting, before any of its messages are
    // read: the place to install a text handler or to keep the peer.
    std::function<void(FakeSocketPeer &)> onAccepted;
};

} // namespace cadro::test
