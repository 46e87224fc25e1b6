#pragma once

#include <QString>
#include <optional>

namespace cadro {

// The failure of every REST call. Each case carries what its user message needs; two
// errors are equal when they have the same case and equal payloads.
class APIError {
public:
    enum class Kind {
        Http,         // the server answered outside 200..299 and no recovery applied
        Network,      // no usable HTTP answer, or the address could not be formed
        Decoding,     // a body could not be encoded, or a 2xx answer could not be read
        Unauthorized, // the session could not be restored after an authentication failure
    };

    static APIError http(int status, std::optional<QString> detail = std::nullopt,
                         std::optional<QString> code = std::nullopt);
    static APIError network(QString message);
    static APIError decoding(QString message);
    static APIError unauthorized(std::optional<QString> detail = std::nullopt);

    Kind kind() const { return m_kind; }
    // The HTTP status of an `Http` failure; 0 otherwise.
    int status() const { return m_status; }
    // The server's detail of an `Http` or `Unauthorized` failure.
    const std::optional<QString> &detail() const { return m_detail; }
    // The server's error code of an `Http` failure; none for every other case.
    const std::optional<QString> &errorCode() const { return m_code; }
    // The text carried by a `Network` or `Decoding` failure (the latter is never shown).
    const QString &text() const { return m_text; }

    // What every screen shows for this failure.
    QString message() const;

    bool operator==(const APIError &) const = default;

private:
    explicit APIError(Kind kind) : m_kind(kind) {}

    Kind m_kind;
    int m_status = 0;
    std::optional<QString> m_detail;
    std::optional<QString> m_code;
    QString m_text;
};

} // namespace cadro
