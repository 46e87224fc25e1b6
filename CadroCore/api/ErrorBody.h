#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace cadro {

// What the client reads from the body of a non-2xx answer.
struct ErrorBody {
    std::optional<QString> detail; // human-readable message
    std::optional<QString> code;   // machine-readable error code

    // Reads the body of a failed answer. A body that is not a JSON object, or whose
    // "detail" or "code" is not a string, counts as unreadable: both fields empty.
    static ErrorBody read(const QByteArray &body);

    bool operator==(const ErrorBody &) const = default;

    // Strict, so that one mistyped member spoils the whole body as it must. Both keys are
    // single words, so the codec's key conversion cannot make them from any other key.
    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields() { return std::tuple{CADRO_JSON_FIELD(ErrorBody, detail), CADRO_JSON_FIELD(ErrorBody, code)}; }
};

} // namespace cadro
