#pragma once

#include <QString>
#include <optional>

namespace cadro {

// The text messages the client sends on the live socket. Each is one compact JSON object
// with its keys in ascending order and "/" written as "\/"; the server compares them byte
// for byte.
namespace LiveMessages {

// {"notes":…,"type":"session_context"}; none when the notes cannot be written.
std::optional<QString> sessionContext(const QString &notes);

// {"type":"stop"}, written as it stands.
QString stop();

// {"correlation_id":…,"receive_to_render_ms":…,"signal_id":…,"timing_version":…,
//  "type":"signal_rendered"}; none when it cannot be written.
std::optional<QString> signalRendered(const QString &correlationId, qint64 receiveToRenderMs,
                                      const QString &signalId, qint64 timingVersion);

} // namespace LiveMessages
} // namespace cadro
