#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace cadro {

// The text of the settings file: one JSON object from key to value, whose values keep
// their type. Booleans, strings and doubles are plain JSON; lists are JSON arrays of such
// values; bytes are {"$type": "bytes", "base64": "..."} and 64-bit integers
// {"$type": "int", "value": "<decimal>"} (a JSON number would lose their precision and
// their type).
struct SettingsFileFormat {
    // The values of a file's text. Blank text is an empty store; text that is not a JSON
    // object gives none. A member of any other shape than those above is skipped.
    static std::optional<QVariantMap> read(const QByteArray &text);
    // The file's text for these values; a value the file cannot hold is left out.
    static QByteArray write(const QVariantMap &values);
    // Whether the file can hold this value (a non-finite number or a value of another
    // type cannot be).
    static bool canHold(const QVariant &value);
};

} // namespace cadro
