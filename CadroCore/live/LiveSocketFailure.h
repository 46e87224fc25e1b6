#pragma once

#include "CadroCore/live/LiveSocketError.h"

#include <QString>
#include <optional>

namespace cadro {

// How a socket's incoming stream failed: the server refused the handshake or closed the
// connection (`socketError`), or the transport failed in some other way, described by the
// transport's own text.
struct LiveSocketFailure {
    std::optional<LiveSocketError> socketError;
    QString description;

    static LiveSocketFailure server(LiveSocketError error) { return {std::move(error), {}}; }
    static LiveSocketFailure transport(QString description) { return {std::nullopt, std::move(description)}; }

    friend bool operator==(const LiveSocketFailure &, const LiveSocketFailure &) = default;
};

} // namespace cadro
