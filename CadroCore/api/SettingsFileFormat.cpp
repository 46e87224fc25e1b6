/*
 * Converts a map of settings to JSON text and back. Booleans, strings, doubles and lists become
 * plain JSON, while byte arrays and 64-bit integers travel as objects tagged with "$type", so that
 * reading restores the same type. One recursive function per direction handles a single value and
 * returns nothing when it cannot; the map-level functions drop such entries and keep the others.
 */
#include "CadroCore/api/SettingsFileFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace cadro {

namespace {

const QLatin1StringView typeKey("$type");

std::optional<QVariant> readValue(const QJsonValue &json)
{
    switch (json.type()) {
    case QJsonValue::Bool:
        return QVariant(json.toBool());
    case QJsonValue::String:
        return QVariant(json.toString());
    case QJsonValue::Double:
        // A number too large for a double reads as infinity, which no write could keep.
        if (!std::isfinite(json.toDouble()))
            return std::nullopt;
        // Each plain JSON number becomes a double, even a whole one such as 3; only the "int" tag
        // below yields an integer.
        return QVariant(json.toDouble());
    case QJsonValue::Array: {
        // A list is read whole or not at all: one unreadable element drops the list.
        QVariantList list;
        for (const QJsonValue element : json.toArray()) {
            auto value = readValue(element);
            if (!value)
                return std::nullopt;
            list.append(*value);
        }
        return QVariant(list);
    }
    case QJsonValue::Object: {
        const QJsonObject tagged = json.toObject();
        // A missing or non-string tag gives an empty string, which matches neither type, so an
        // untagged object is refused.
        const QString type = tagged.value(typeKey).toString();
        if (type == u"bytes") {
            const QJsonValue text = tagged.value(QLatin1StringView("base64"));
            if (!text.isString())
                return std::nullopt;
            auto decoded = QByteArray::fromBase64Encoding(text.toString().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                return std::nullopt;
            return QVariant(*decoded);
        }
        if (type == u"int") {
            bool ok = false;
            // The digits are kept as text because a double is exact only up to 2^53:
            // 9007199254740993 would come back as 9007199254740992. A missing "value" gives empty
            // text, which fails the conversion.
            const qint64 value = tagged.value(QLatin1StringView("value")).toString().toLongLong(&ok);
            if (!ok)
                return std::nullopt;
            return QVariant(value);
        }
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<QJsonValue> writeValue(const QVariant &value)
{
    // The stored type must match exactly, with no conversion: a qint64 5 is written as a tagged
    // "5", but a plain int 5 falls to the default and is refused. A new case here needs its
    // counterpart in readValue.
    switch (value.typeId()) {
    case QMetaType::Bool:
        return QJsonValue(value.toBool());
    case QMetaType::QString:
        return QJsonValue(value.toString());
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        return QJsonValue(d);
    }
    case QMetaType::QByteArray:
        return QJsonObject{{typeKey, QStringLiteral("bytes")},
                           {QLatin1StringView("base64"), QString::fromLatin1(value.toByteArray().toBase64())}};
    case QMetaType::LongLong:
        return QJsonObject{{typeKey, QStringLiteral("int")},
                           {QLatin1StringView("value"), QString::number(value.toLongLong())}};
    case QMetaType::QVariantList: {
        QJsonArray array;
        for (const QVariant &element : value.toList()) {
            auto json = writeValue(element);
            if (!json)
                return std::nullopt;
            array.append(*json);
        }
        return QJsonValue(array);
    }
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<QVariantMap> SettingsFileFormat::read(const QByteArray &text)
{
    // Blank text counts as no settings yet; the JSON parser would report it as an error, which
    // callers receive as nullopt.
    if (text.trimmed().isEmpty())
        return QVariantMap();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject object = doc.object();
    QVariantMap values;
    // An unreadable entry is skipped without a sign to the caller, so writing the returned map
    // back loses it.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (auto value = readValue(it.value()))
            values.insert(it.key(), *value);
    return values;
}

QByteArray SettingsFileFormat::write(const QVariantMap &values)
{
    QJsonObject object;
    // An entry that cannot be written is left out rather than failing the whole file.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (auto value = writeValue(it.value()))
            object.insert(it.key(), *value);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// Does the full conversion and discards it, so the answer always agrees with what write keeps,
// list elements included.
bool SettingsFileFormat::canHold(const QVariant &value) { return writeValue(value).has_value(); }

} // namespace cadro
