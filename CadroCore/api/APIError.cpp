/*
 * Builds each failure through a factory that fills only the members its kind uses, and turns a
 * finished error into the text a screen shows. The untouched members keep their defaults, so
 * comparing two errors member by member compares just their kind and payload.
 */
#include "CadroCore/api/APIError.h"

namespace cadro {

APIError APIError::http(int status, std::optional<QString> detail, std::optional<QString> code)
{
    APIError e(Kind::Http);
    e.m_status = status;
    e.m_detail = std::move(detail);
    e.m_code = std::move(code);
    return e;
}

APIError APIError::network(QString message)
{
    APIError e(Kind::Network);
    e.m_text = std::move(message);
    return e;
}

APIError APIError::decoding(QString message)
{
    APIError e(Kind::Decoding);
    e.m_text = std::move(message);
    return e;
}

APIError APIError::unauthorized(std::optional<QString> detail)
{
    APIError e(Kind::Unauthorized);
    e.m_detail = std::move(detail);
    return e;
}

QString APIError::message() const
{
    switch (m_kind) {
    case Kind::Http:
        // A detail wins whenever it is present; without one, status 503 reads "Request failed
        // (503)".
        if (m_detail)
            return *m_detail;
        return QStringLiteral("Request failed (%1)").arg(m_status);
    case Kind::Network:
        return m_text;
    case Kind::Decoding:
        // The decoder's own description is for developers, never for the user.
        return QStringLiteral("Unexpected response from the server.");
    case Kind::Unauthorized:
        if (m_detail)
            return *m_detail;
        return QStringLiteral("Your session has expired. Please sign in again.");
    }
    // No enumerator gets here: each case above returns. The switch has no default, so a new kind
    // needs its own case or its message is empty.
    return {};
}

} // namespace cadro
