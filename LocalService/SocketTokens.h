#pragma once

#include "ServiceKit/WireReply.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace cadro::service {
struct WireRequest;
}

namespace cadro::local {

class RecordStore;

// The one-off tokens of the live and practice sockets: handed out in clear when a session
// is created, kept as a hash in the session's record, and checked at the upgrade.
namespace SocketTokens {

struct Issued {
    QString token;
    QString hash;
};

Issued issue();
// Admits a socket's upgrade on "<prefix><id>?token=...": none when the record of `kind`
// with that id (of any owner) is still open (no "ended_at") and its "ws_token_hash" is
// the hash of the token; otherwise a 403 refusal.
std::optional<service::WireReply> admit(const RecordStore &records, const QString &kind, const QString &prefix,
                                        const service::WireRequest &request);

} // namespace SocketTokens
} // namespace cadro::local
