/*
 * Looks up one member of an error body and picks the conversion by its JSON type; a body that does
 * not parse and a value of another type both end as no hint, not as an error.
 */
#include "CadroCore/api/RetryAfterHint.h"

#include "CadroCore/common/DecimalInteger.h"
#include "CadroCore/json/JsonParse.h"

#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <limits>

namespace cadro {

std::optional<qint64> readRetryAfterHint(const QByteArray &errorBody, RetryHintBooleans booleans)
{
    const auto parsed = json::parse(errorBody);
    if (!parsed || !parsed->isObject())
        return std::nullopt;
    // An absent key gives an Undefined value, which the switch's default turns into no hint.
    const QJsonValue value = parsed->toObject().value(QStringLiteral("retry_after_ms"));
    switch (value.type()) {
    case QJsonValue::Bool:
        if (booleans == RetryHintBooleans::Ignored)
            return std::nullopt;
        return value.toBool() ? 1 : 0;
    case QJsonValue::Double: {
        // A number beyond 64 bits (or not finite) is clamped before the conversion, which
        // would be undefined as it stands.
        const double number = std::trunc(value.toDouble());
        if (std::isnan(number))
            return std::nullopt;
        // As a double this literal rounds up to 2^63, one above the largest qint64, so `>=` is
        // needed to keep 2^63 itself from the cast.
        if (number >= 9223372036854775807.0)
            return std::numeric_limits<qint64>::max();
        if (number <= -9223372036854775808.0)
            return std::numeric_limits<qint64>::min();
        return qint64(number);
    }
    case QJsonValue::String:
        return parseDecimalInteger(value.toString());
    default:
        return std::nullopt;
    }
}

} // namespace cadro
