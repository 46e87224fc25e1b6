#pragma once

#include "CadroCore/common/Redacted.h"
#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/live/LanguageState.h"

#include <QString>
#include <optional>
#include <ostream>

namespace cadro {

// The answer of the session create call. Without a text "id" the answer is unusable and
// fails to read; everything else falls back to its default.
struct SessionCreateResponse {
    QString id;
    std::optional<Redacted> wsToken; // the live socket's only credential
    std::optional<QString> startedAt; // the server's text, never parsed
    LanguageState language;           // its keys sit at the top level of the answer

    // A text form that shows the token only as "<redacted>".
    QString description() const;

    friend bool operator==(const SessionCreateResponse &, const SessionCreateResponse &) = default;
    friend std::ostream &operator<<(std::ostream &out, const SessionCreateResponse &r)
    {
        return out << r.description().toStdString();
    }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        using json::field;
        return std::tuple{field("id", &SessionCreateResponse::id, json::Presence::Required),
                          CADRO_JSON_FIELD(SessionCreateResponse, wsToken),
                          CADRO_JSON_FIELD(SessionCreateResponse, startedAt),
                          json::inlined("language", &SessionCreateResponse::language)};
    }
};

} // namespace cadro
