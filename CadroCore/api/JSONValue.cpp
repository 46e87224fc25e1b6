#include "CadroCore/api/JSONValue.h"

#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonObject>

namespace cadro {

size_t qHash(const JSONValue &value, size_t seed) noexcept
{
    seed = qHashMulti(seed, int(value.kind()));
    switch (value.kind()) {
    case JSONValue::Kind::Null:
        return seed;
    case JSONValue::Kind::Bool:
        return qHashMulti(seed, value.toBool());
    case JSONValue::Kind::Number: {
        const double d = value.toDouble();
        return qHashMulti(seed, d == 0 ? 0.0 : d); // -0 == +0, so they must hash alike
    }
    case JSONValue::Kind::String:
        return qHashMulti(seed, value.toString());
    case JSONValue::Kind::Array: {
        const JSONValue::Array array = value.toArray();
        for (const JSONValue &element : array)
            seed = qHashMulti(seed, element);
        return seed;
    }
    case JSONValue::Kind::Object: {
        // QMap iterates in key order, whatever order the members were inserted in.
        const JSONValue::Object object = value.toObject();
        for (auto it = object.cbegin(); it != object.cend(); ++it)
            seed = qHashMulti(seed, it.key(), it.value());
        return seed;
    }
    }
    return seed;
}

} // namespace cadro

namespace cadro::json {

std::optional<QByteArray> Coder<JSONValue>::encode(const JSONValue &value, const WriteOptions &options)
{
    switch (value.kind()) {
    case JSONValue::Kind::Null:
        return writer::null();
    case JSONValue::Kind::Bool:
        return writer::boolean(value.toBool());
    case JSONValue::Kind::Number:
        return writer::number(value.toDouble());
    case JSONValue::Kind::String:
        return writer::string(value.toString());
    case JSONValue::Kind::Array:
        return Coder<JSONValue::Array>::encode(value.toArray(), options);
    case JSONValue::Kind::Object:
        return Coder<JSONValue::Object>::encode(value.toObject(), options);
    }
    return std::nullopt;
}

bool Coder<JSONValue>::decode(const QJsonValue &json, JSONValue &out, QString *error)
{
    switch (json.type()) {
    case QJsonValue::Null:
        out = JSONValue();
        return true;
    case QJsonValue::Bool:
        out = JSONValue(json.toBool());
        return true;
    case QJsonValue::Double:
        out = JSONValue(json.toDouble());
        return true;
    case QJsonValue::String:
        out = JSONValue(json.toString());
        return true;
    case QJsonValue::Array: {
        JSONValue::Array array;
        if (!Coder<JSONValue::Array>::decode(json, array, error))
            return false;
        out = JSONValue(std::move(array));
        return true;
    }
    case QJsonValue::Object: {
        // Member names stay exactly as on the wire: maps never convert keys.
        JSONValue::Object object;
        if (!Coder<JSONValue::Object>::decode(json, object, error))
            return false;
        out = JSONValue(std::move(object));
        return true;
    }
    case QJsonValue::Undefined:
        break;
    }
    return detail::fail(error, QStringLiteral("expected a JSON value"));
}

} // namespace cadro::json
