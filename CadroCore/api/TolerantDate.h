#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QDateTime>
#include <QStringView>

#include <optional>

namespace cadro::TolerantDate {

// Reads a server timestamp: ISO 8601 extended form "YYYY-MM-DDTHH:MM:SS", an optional
// fraction of a second ("." and one or more digits, kept to the millisecond), then a zone
// designator: "Z" or an offset "+HH:MM" / "+HHMM" (or with "-"). Anything else, a date
// without a time or a time without a zone included, gives none. The result is in UTC.
std::optional<QDateTime> parse(QStringView text);

} // namespace cadro::TolerantDate

// A QDateTime field is a server timestamp: read by TolerantDate::parse from a string (any
// other value, or a string it cannot read, is of the wrong type) and written in UTC with
// milliseconds.
template <>
struct cadro::json::Coder<QDateTime> {
    static std::optional<QByteArray> encode(const QDateTime &value, const WriteOptions &)
    {
        if (!value.isValid())
            return std::nullopt;
        return writer::string(value.toUTC().toString(Qt::ISODateWithMs));
    }
    static bool decode(const QJsonValue &json, QDateTime &out, QString *error)
    {
        const auto instant = json.isString() ? TolerantDate::parse(json.toString()) : std::nullopt;
        if (!instant)
            return detail::fail(error, QStringLiteral("expected an ISO 8601 timestamp"));
        out = *instant;
        return true;
    }
};
