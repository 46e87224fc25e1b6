#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QList>
#include <QMap>
#include <QString>

#include <concepts>
#include <cstddef>
#include <variant>

namespace cadro {

// Any JSON value, for open-ended server objects whose shape the client does not fix
// (the conversation profile, onboarding answers, raw analytics). Member names of
// objects are kept exactly as they stand on the wire.
//
// Equality is by kind and payload: numbers compare numerically (so NaN equals nothing
// and +0 equals -0), arrays element by element, objects by key set and values.
class JSONValue {
public:
    using Array = QList<JSONValue>;
    using Object = QMap<QString, JSONValue>;

    // The order is the hash discriminator of each kind.
    enum class Kind { Null, Bool, Number, String, Array, Object };

    JSONValue() = default;
    JSONValue(std::nullptr_t) {}
    // A template so that pointers and integers never slip into the boolean case.
    template <std::same_as<bool> B>
    JSONValue(B value) : m_value(bool(value)) {}
    JSONValue(double value) : m_value(value) {}
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    JSONValue(I value) : m_value(double(value)) {}
    JSONValue(const QString &value) : m_value(value) {}
    JSONValue(const char *utf8) : m_value(QString::fromUtf8(utf8)) {}
    JSONValue(Array value) : m_value(std::move(value)) {}
    JSONValue(Object value) : m_value(std::move(value)) {}

    Kind kind() const { return Kind(m_value.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    // The payload, or the fallback when the value is of another kind.
    bool toBool(bool fallback = false) const { return get<bool>(fallback); }
    double toDouble(double fallback = 0) const { return get<double>(fallback); }
    QString toString(const QString &fallback = {}) const { return get<QString>(fallback); }
    Array toArray() const { return get<Array>({}); }
    Object toObject() const { return get<Object>({}); }

    bool operator==(const JSONValue &other) const { return m_value == other.m_value; }

private:
    template <class T>
    T get(const T &fallback) const
    {
        const T *p = std::get_if<T>(&m_value);
        return p ? *p : fallback;
    }

    std::variant<std::monostate, bool, double, QString, Array, Object> m_value;
};

// Consistent with ==: the kind's discriminator first, +0 and -0 alike, array elements in
// order, object members in key order (so independent of the order they were inserted).
size_t qHash(const JSONValue &value, size_t seed = 0) noexcept;

} // namespace cadro

// A JSONValue field reads any JSON value (null included) and writes it back unchanged.
template <>
struct cadro::json::Coder<cadro::JSONValue> {
    static std::optional<QByteArray> encode(const JSONValue &value, const WriteOptions &options);
    static bool decode(const QJsonValue &json, JSONValue &out, QString *error);
};
