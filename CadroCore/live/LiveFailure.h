#pragma once

#include "CadroCore/live/LiveSocketError.h"

#include <QString>
#include <optional>

namespace cadro {

// Why a live session failed, with the text the user reads.
class LiveFailure {
public:
    enum class Kind {
        Start,      // the session could not be created; carries the text to show
        Connection, // the connection was lost or never came up
        Capture,    // audio capture failed; carries the capture error's description
        End,        // the session could not be ended; carries the text to show
        Rejected,   // the server refused the socket handshake with an HTTP status
        Closed,     // the server closed the socket with a close code
    };

    static LiveFailure start(QString text) { return LiveFailure(Kind::Start, std::move(text)); }
    static LiveFailure connection() { return LiveFailure(Kind::Connection, {}); }
    static LiveFailure capture(QString text) { return LiveFailure(Kind::Capture, std::move(text)); }
    static LiveFailure end(QString text) { return LiveFailure(Kind::End, std::move(text)); }
    static LiveFailure rejected(int status);
    static LiveFailure closed(int code, std::optional<QString> reason);
    static LiveFailure fromSocketError(const LiveSocketError &error);

    Kind kind() const { return m_kind; }
    // The text of start, capture and end; empty for the other cases.
    const QString &text() const { return m_text; }
    int status() const { return m_number; } // rejected only
    int code() const { return m_number; }   // closed only
    const std::optional<QString> &reason() const { return m_reason; } // closed only

    // What the user reads.
    QString message() const;

    friend bool operator==(const LiveFailure &, const LiveFailure &) = default;

private:
    LiveFailure(Kind kind, QString text, int number = 0, std::optional<QString> reason = std::nullopt)
        : m_kind(kind), m_text(std::move(text)), m_number(number), m_reason(std::move(reason))
    {
    }

    Kind m_kind;
    QString m_text;
    int m_number;
    std::optional<QString> m_reason;
};

} // namespace cadro
