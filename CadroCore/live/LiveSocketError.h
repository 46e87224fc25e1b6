#pragma once

#include <QHashFunctions>
#include <QString>
#include <optional>

namespace cadro {

// Why a real-time socket ended, when the server said so: it refused the handshake with an
// HTTP status, or it closed the connection with a close code. Other transport failures
// are not described by this type (see LiveSocket).
class LiveSocketError {
public:
    enum class Kind {
        Rejected, // the handshake was answered with a status other than 101
        Closed,   // the connection was closed with a close code
    };

    static LiveSocketError rejected(int status) { return LiveSocketError(Kind::Rejected, status, 0, std::nullopt); }
    static LiveSocketError closed(int code, std::optional<QString> reason)
    {
        return LiveSocketError(Kind::Closed, 0, code, std::move(reason));
    }

    Kind kind() const { return m_kind; }
    // The HTTP status of a refused handshake; 0 for a closed connection.
    int status() const { return m_status; }
    // The close code of a closed connection; 0 for a refused handshake.
    int code() const { return m_code; }
    // The close reason as UTF-8 text; none when the server sent no reason or it was not UTF-8.
    const std::optional<QString> &reason() const { return m_reason; }

    friend bool operator==(const LiveSocketError &, const LiveSocketError &) = default;

    friend size_t qHash(const LiveSocketError &e, size_t seed = 0)
    {
        return qHashMulti(seed, int(e.m_kind), e.m_status, e.m_code, e.m_reason.has_value(),
                          e.m_reason.value_or(QString()));
    }

private:
    LiveSocketError(Kind kind, int status, int code, std::optional<QString> reason)
        : m_kind(kind), m_status(status), m_code(code), m_reason(std::move(reason))
    {
    }

    Kind m_kind;
    int m_status;
    int m_code;
    std::optional<QString> m_reason;
};

} // namespace cadro
