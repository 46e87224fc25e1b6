/*
 * Maps a socket error to a failure value that keeps its status, or its close code and reason, and
 * later picks the user's sentence from that value.
 */
#include "CadroCore/live/LiveFailure.h"

namespace cadro {

LiveFailure LiveFailure::rejected(int status)
{
    // The status shares m_number with the close code, so only the kind tells them apart:
    // rejected(403) never equals a closed failure with code 403.
    return LiveFailure(Kind::Rejected, {}, status);
}

LiveFailure LiveFailure::closed(int code, std::optional<QString> reason)
{
    return LiveFailure(Kind::Closed, {}, code, std::move(reason));
}

LiveFailure LiveFailure::fromSocketError(const LiveSocketError &error)
{
    switch (error.kind()) {
    case LiveSocketError::Kind::Rejected:
        return rejected(error.status());
    case LiveSocketError::Kind::Closed:
        return closed(error.code(), error.reason());
    }
    return connection();
}

QString LiveFailure::message() const
{
    const QString connectionLost = QStringLiteral("Connection lost.");
    switch (m_kind) {
    case Kind::Start:
    case Kind::End:
        return m_text;
    case Kind::Capture:
        return m_text.isEmpty() ? QStringLiteral("Audio capture stopped.") : m_text;
    case Kind::Rejected:
        // Only 403 gets its own sentence; a 401 or a 500 reads as a lost connection.
        return m_number == 403 ? QStringLiteral("CADRO couldn't start live coaching for this session.")
                               : connectionLost;
    case Kind::Connection:
    case Kind::Closed:
        return connectionLost;
    }
    return connectionLost;
}

} // namespace cadro
