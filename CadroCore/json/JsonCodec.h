// Over 600 lines on purpose: the codec's templates (fields, coders, reading rules) refer to one another and read best together; splitting is due when it grows further.
#pragma once

// The one JSON codec of records.
//
// A record declares its wire fields once:
//
//     struct LanguageState {
//         QString language;
//         std::optional<double> languageConfidence;
//         static constexpr auto jsonReading = cadro::json::Reading::Lenient;
//         static auto jsonFields() {
//             return std::tuple{CADRO_JSON_FIELD(LanguageState, language),
//                               CADRO_JSON_FIELD(LanguageState, languageConfidence)};
//         }
//     };
//
// and `encode` / `decode` do the rest: keys are the field names in snake case on the way
// out, and every wire key is converted back (fromSnakeCase) before it is matched, so both
// "is_final" and "isFinal" fill `isFinal`. Keys a record does not know are ignored.
//
// Reading rules:
//  - Lenient records: a field whose key is missing, null or of another JSON type keeps its
//    default; a list or map that cannot be read whole keeps its default whole; the record
//    fails only when its value is not an object.
//  - Strict records: a required field (not std::optional, not marked Defaulted) that is
//    missing, null or mistyped fails the record and everything that contains it. An
//    optional field may be missing or null; mistyped, it fails. A Defaulted field keeps its
//    default when missing or null; mistyped, it fails.
//  - A field marked Presence::Required fails the record when it is missing, null or
//    mistyped, in lenient records too (an answer that is useless without its id).
//  - A text field marked Accept::IntegerAsText also reads a JSON integer, as its decimal
//    digits (ids that some answers send as numbers).
// A record may declare `static bool jsonFinishReading(R &record)`: it runs once the fields
// are read, may normalise them (trim a text, drop an empty nested value) and returns false
// to refuse the value, which then counts as a value of the wrong type.
// `inlined("name", &R::member)` reads and writes a nested record whose keys sit in the
// enclosing object itself rather than under a key of their own.
// `under("metrics", field...)` reads and writes fields of the record that sit in an object
// under one key of their own; when that key holds no object, a lenient record keeps the
// fields' defaults.
// `rawCopy(&R::member)` reads the whole enclosing object once more, keys as received, into
// a member (a JSONValue); it is never written, since the named fields write that object.
// A field's default is its member initialiser: `qint64 windowSize = 5;`.
// Maps (QMap / QHash from QString) are open JSON objects: their keys are never converted.
// Other types join by specialising `cadro::json::Coder<T>` (see JSONValue, Redacted) or,
// for enumerations with wire strings, `cadro::json::EnumStrings<E>`.

#include "CadroCore/common/Expected.h"
#include "CadroCore/common/Redacted.h"
#include "CadroCore/json/JsonParse.h"
#include "CadroCore/json/JsonWriter.h"
#include "CadroCore/json/KeyCase.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <concepts>
#include <limits>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace cadro::json {

enum class Reading { Lenient, Strict };

// How a field of a strict record treats a missing or null key.
enum class Presence {
    Automatic, // std::optional fields may be absent; every other field is required
    Defaulted, // missing or null keeps the member's default
    Required,  // missing, null or mistyped fails the record, also in lenient records
};

// What a field accepts beyond its own JSON type.
enum class Accept {
    Exact,         // only the field type's own JSON type
    IntegerAsText, // a text field also takes an integral JSON number as its decimal text
};

struct CodecError {
    QString message;
};

template <class Record, class T>
struct Field {
    const char *name; // the field name in lower camel case, as on the record
    T Record::*member;
    Presence presence = Presence::Automatic;
    Accept accept = Accept::Exact;
};

template <class Record, class T>
constexpr Field<Record, T> field(const char *name, T Record::*member, Presence presence = Presence::Automatic)
{
    return {name, member, presence};
}

template <class Record, class T>
constexpr Field<Record, T> field(const char *name, T Record::*member, Accept accept)
{
    static_assert(std::is_same_v<T, QString> || std::is_same_v<T, std::optional<QString>>,
                  "Accept::IntegerAsText is for text fields");
    return {name, member, Presence::Automatic, accept};
}

#define CADRO_JSON_FIELD(Type, member) ::cadro::json::field(#member, &Type::member)

// A nested record whose fields are read from and written into the enclosing object.
template <class Record, class T>
struct InlineField {
    const char *name; // for error messages only; the nested fields bring their own keys
    T Record::*member;
};

template <class Record, class T>
constexpr InlineField<Record, T> inlined(const char *name, T Record::*member)
{
    return {name, member};
}

// Fields whose keys sit in an object under the key `name` (a field name, converted like any).
template <class... Fields>
struct NestedFields {
    const char *name;
    std::tuple<Fields...> fields;
};

template <class... Fields>
constexpr NestedFields<Fields...> under(const char *name, Fields... fields)
{
    return {name, std::tuple<Fields...>{fields...}};
}

// The whole enclosing object, read again as a value of T.
template <class Record, class T>
struct RawCopy {
    T Record::*member;
};

template <class Record, class T>
constexpr RawCopy<Record, T> rawCopy(T Record::*member)
{
    return {member};
}

// Wire strings of an enumeration: specialise with
//     static constexpr std::array values{std::pair{E::a, "a"}, ...};
template <class E>
struct EnumStrings;

template <class E>
concept WireEnum = std::is_enum_v<E> && requires { EnumStrings<E>::values; };

template <class R>
concept Record = requires {
    { R::jsonReading } -> std::convertible_to<Reading>;
    R::jsonFields();
};

template <class R>
concept FinishesReading = requires(R &r) {
    { R::jsonFinishReading(r) } -> std::same_as<bool>;
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Encodes and decodes one C++ type. `decode` returns false (with `error` set) when the
// JSON value cannot be read as T; it never throws.
template <class T, class Enable = void>
struct Coder;

namespace detail {
inline bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}
} // namespace detail

template <>
struct Coder<bool> {
    static std::optional<QByteArray> encode(bool v, const WriteOptions &) { return writer::boolean(v); }
    static bool decode(const QJsonValue &v, bool &out, QString *error)
    {
        if (!v.isBool())
            return detail::fail(error, QStringLiteral("expected a boolean"));
        out = v.toBool();
        return true;
    }
};

template <class I>
struct Coder<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static std::optional<QByteArray> encode(I v, const WriteOptions &) { return writer::integer(qint64(v)); }
    static bool decode(const QJsonValue &v, I &out, QString *error)
    {
        if (!v.isDouble())
            return detail::fail(error, QStringLiteral("expected an integer"));
        // Whole values within 64 bits only. The parser keeps such numbers exact, and
        // toInteger answers its fallback for anything else (a fraction, 2^63 and beyond), so
        // two different fallbacks tell the cases apart without a trip through double, which
        // would round 2^63 - 1 up and out of range. (A number the parser could only hold as
        // a double is judged by that double: just below -2^63 it rounds to -2^63.)
        const qint64 wide = v.toInteger(0);
        if (wide != v.toInteger(1))
            return detail::fail(error, QStringLiteral("expected an integer"));
        if (wide < qint64(std::numeric_limits<I>::min()) || wide > qint64(std::numeric_limits<I>::max()))
            return detail::fail(error, QStringLiteral("integer out of range"));
        out = static_cast<I>(wide);
        return true;
    }
};

template <>
struct Coder<double> {
    static std::optional<QByteArray> encode(double v, const WriteOptions &) { return writer::number(v); }
    static bool decode(const QJsonValue &v, double &out, QString *error)
    {
        if (!v.isDouble())
            return detail::fail(error, QStringLiteral("expected a number"));
        out = v.toDouble();
        return true;
    }
};

template <>
struct Coder<QString> {
    static std::optional<QByteArray> encode(const QString &v, const WriteOptions &) { return writer::string(v); }
    static bool decode(const QJsonValue &v, QString &out, QString *error)
    {
        if (!v.isString())
            return detail::fail(error, QStringLiteral("expected a string"));
        out = v.toString();
        return true;
    }
};

// A secret travels as a bare string; only its text forms hide it (common/Redacted.h).
template <>
struct Coder<Redacted> {
    static std::optional<QByteArray> encode(const Redacted &v, const WriteOptions &o)
    {
        return Coder<QString>::encode(v.value, o);
    }
    static bool decode(const QJsonValue &v, Redacted &out, QString *error)
    {
        return Coder<QString>::decode(v, out.value, error);
    }
};

template <WireEnum E>
struct Coder<E> {
    static std::optional<QByteArray> encode(E v, const WriteOptions &)
    {
        for (const auto &[value, wire] : EnumStrings<E>::values)
            if (value == v)
                return writer::string(QString::fromUtf8(wire));
        return std::nullopt;
    }
    // Exact, case-sensitive match of the wire string.
    static bool decode(const QJsonValue &v, E &out, QString *error)
    {
        if (!v.isString())
            return detail::fail(error, QStringLiteral("expected a string"));
        const QString s = v.toString();
        for (const auto &[value, wire] : EnumStrings<E>::values)
            if (s == QLatin1String(wire)) {
                out = value;
                return true;
            }
        return detail::fail(error, QStringLiteral("unknown value \"%1\"").arg(s));
    }
};

// An optional outside a record field (a list element, a map value): null is none.
template <class T>
struct Coder<std::optional<T>> {
    static std::optional<QByteArray> encode(const std::optional<T> &v, const WriteOptions &o)
    {
        if (!v)
            return writer::null();
        return Coder<T>::encode(*v, o);
    }
    static bool decode(const QJsonValue &v, std::optional<T> &out, QString *error)
    {
        if (v.isNull() || v.isUndefined()) {
            out.reset();
            return true;
        }
        T value{};
        if (!Coder<T>::decode(v, value, error))
            return false;
        out = std::move(value);
        return true;
    }
};

namespace detail {
template <class List>
struct ListCoder {
    using T = typename List::value_type;
    static std::optional<QByteArray> encode(const List &list, const WriteOptions &o)
    {
        QList<QByteArray> elements;
        elements.reserve(qsizetype(list.size()));
        for (const auto &e : list) {
            auto written = Coder<T>::encode(e, o);
            if (!written)
                return std::nullopt;
            elements.append(std::move(*written));
        }
        return writer::array(elements);
    }
    // All or nothing: one unreadable element fails the list.
    static bool decode(const QJsonValue &v, List &out, QString *error)
    {
        if (!v.isArray())
            return fail(error, QStringLiteral("expected an array"));
        const QJsonArray array = v.toArray();
        List result;
        result.reserve(array.size());
        qsizetype index = 0;
        for (const QJsonValue &element : array) {
            T value{};
            QString inner;
            if (!Coder<T>::decode(element, value, &inner))
                return fail(error, QStringLiteral("[%1]: %2").arg(index).arg(inner));
            result.push_back(std::move(value));
            ++index;
        }
        out = std::move(result);
        return true;
    }
};

template <class Map>
struct MapCoder {
    using T = typename Map::mapped_type;
    static std::optional<QByteArray> encode(const Map &map, const WriteOptions &o)
    {
        QList<writer::Member> members;
        members.reserve(qsizetype(map.size()));
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            auto written = Coder<T>::encode(it.value(), o);
            if (!written)
                return std::nullopt;
            members.append(writer::Member{it.key(), std::move(*written)});
        }
        return writer::object(std::move(members), o);
    }
    // Keys are taken exactly as they stand; one unreadable value fails the map.
    static bool decode(const QJsonValue &v, Map &out, QString *error)
    {
        if (!v.isObject())
            return fail(error, QStringLiteral("expected an object"));
        const QJsonObject object = v.toObject();
        Map result;
        for (auto it = object.begin(); it != object.end(); ++it) {
            T value{};
            QString inner;
            if (!Coder<T>::decode(it.value(), value, &inner))
                return fail(error, QStringLiteral("%1: %2").arg(it.key(), inner));
            result.insert(it.key(), std::move(value));
        }
        out = std::move(result);
        return true;
    }
};
} // namespace detail

template <class T>
struct Coder<QList<T>> : detail::ListCoder<QList<T>> {};
template <class T>
struct Coder<std::vector<T>> : detail::ListCoder<std::vector<T>> {};
template <class T>
struct Coder<QMap<QString, T>> : detail::MapCoder<QMap<QString, T>> {};
template <class T>
struct Coder<QHash<QString, T>> : detail::MapCoder<QHash<QString, T>> {};

namespace detail {

// The members of one decoded object with their keys converted to field names.
class ConvertedObject {
public:
    explicit ConvertedObject(const QJsonObject &object) : m_original(object)
    {
        m_members.reserve(object.size());
        for (auto it = object.begin(); it != object.end(); ++it)
            m_members.append({fromSnakeCase(it.key()), it.value()});
    }
    // The value under a field name; undefined when no key converts to it.
    QJsonValue value(QLatin1StringView fieldName) const
    {
        for (const auto &[name, value] : m_members)
            if (name == fieldName)
                return value;
        return QJsonValue(QJsonValue::Undefined);
    }
    // The object as received, keys unconverted.
    const QJsonObject &original() const { return m_original; }

private:
    QJsonObject m_original;
    QList<std::pair<QString, QJsonValue>> m_members;
};

// Reads one field's value, with the conversions the field accepts.
template <class R, class T>
bool decodeFieldValue(const Field<R, T> &f, const QJsonValue &v, T &out, QString *error)
{
    if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, std::optional<QString>>) {
        if (f.accept == Accept::IntegerAsText && v.isDouble()) {
            qint64 number = 0;
            if (!Coder<qint64>::decode(v, number, error))
                return false;
            out = QString::number(number);
            return true;
        }
    }
    return Coder<T>::decode(v, out, error);
}

template <class R, class T>
bool decodeField(const ConvertedObject &object, const Field<R, T> &f, R &record, QString *error)
{
    const QJsonValue v = object.value(QLatin1StringView(f.name));
    const bool absent = v.isUndefined() || v.isNull();
    T &target = record.*f.member;

    // A Required field is read strictly even in a lenient record.
    if (R::jsonReading == Reading::Lenient && f.presence != Presence::Required) {
        if (absent)
            return true;
        T value{};
        if (decodeFieldValue(f, v, value, nullptr))
            target = std::move(value);
        return true;
    }
    if (absent) {
        if constexpr (IsOptional<T>::value) {
            if (f.presence != Presence::Required) {
                target.reset();
                return true;
            }
        }
        if (f.presence == Presence::Defaulted)
            return true;
        return fail(error, QStringLiteral("%1: missing").arg(toSnakeCase(QString::fromLatin1(f.name))));
    }
    QString inner;
    T value{};
    if (!decodeFieldValue(f, v, value, &inner))
        return fail(error, QStringLiteral("%1: %2").arg(toSnakeCase(QString::fromLatin1(f.name)), inner));
    target = std::move(value);
    return true;
}

template <Record R>
bool decodeRecord(const ConvertedObject &object, R &out, QString *error);
template <Record R>
bool encodeRecordMembers(const R &record, const WriteOptions &o, QList<writer::Member> &members);

template <class R, class T>
bool decodeField(const ConvertedObject &object, const InlineField<R, T> &f, R &record, QString *error)
{
    T value{};
    QString inner;
    if (decodeRecord(object, value, &inner)) {
        record.*f.member = std::move(value);
        return true;
    }
    if constexpr (R::jsonReading == Reading::Lenient)
        return true;
    else
        return fail(error, QStringLiteral("%1: %2").arg(toSnakeCase(QString::fromLatin1(f.name)), inner));
}

template <class R, class T>
bool encodeField(const InlineField<R, T> &f, const R &record, const WriteOptions &o, QList<writer::Member> &members)
{
    return encodeRecordMembers(record.*f.member, o, members);
}

template <class R, class T>
bool encodeField(const Field<R, T> &f, const R &record, const WriteOptions &o, QList<writer::Member> &members)
{
    const T &value = record.*f.member;
    if constexpr (IsOptional<T>::value) {
        if (!value)
            return true; // absent optionals are omitted, never written as null
    }
    auto written = Coder<T>::encode(value, o);
    if (!written)
        return false;
    const QString name = QString::fromLatin1(f.name);
    members.append(writer::Member{o.fieldNameKeys ? name : toSnakeCase(name), std::move(*written)});
    return true;
}

template <class R, class... Fields>
bool decodeField(const ConvertedObject &object, const NestedFields<Fields...> &f, R &record, QString *error)
{
    const QJsonValue v = object.value(QLatin1StringView(f.name));
    if (!v.isObject() && R::jsonReading == Reading::Lenient)
        return true;
    // A strict record reads its fields from an empty object instead: required ones fail.
    const ConvertedObject inner(v.isObject() ? v.toObject() : QJsonObject());
    QString innerError;
    const bool ok = std::apply(
        [&](const auto &...fields) { return (decodeField(inner, fields, record, &innerError) && ...); }, f.fields);
    if (!ok)
        return fail(error, QStringLiteral("%1.%2").arg(toSnakeCase(QString::fromLatin1(f.name)), innerError));
    return true;
}

template <class R, class... Fields>
bool encodeField(const NestedFields<Fields...> &f, const R &record, const WriteOptions &o,
                 QList<writer::Member> &members)
{
    QList<writer::Member> inner;
    const bool ok =
        std::apply([&](const auto &...fields) { return (encodeField(fields, record, o, inner) && ...); }, f.fields);
    if (!ok)
        return false;
    const QString name = QString::fromLatin1(f.name);
    members.append(writer::Member{o.fieldNameKeys ? name : toSnakeCase(name), writer::object(std::move(inner), o)});
    return true;
}

template <class R, class T>
bool decodeField(const ConvertedObject &object, const RawCopy<R, T> &f, R &record, QString *error)
{
    T value{};
    QString inner;
    if (Coder<T>::decode(QJsonValue(object.original()), value, &inner)) {
        record.*f.member = std::move(value);
        return true;
    }
    if constexpr (R::jsonReading == Reading::Lenient)
        return true;
    else
        return fail(error, QStringLiteral("raw copy: %1").arg(inner));
}

template <class R, class T>
bool encodeField(const RawCopy<R, T> &, const R &, const WriteOptions &, QList<writer::Member> &)
{
    return true;
}

} // namespace detail

namespace detail {
template <Record R>
bool decodeRecord(const ConvertedObject &object, R &out, QString *error)
{
    R record{};
    const bool ok = std::apply(
        [&](const auto &...fields) { return (decodeField(object, fields, record, error) && ...); },
        R::jsonFields());
    if (!ok)
        return false;
    if constexpr (FinishesReading<R>) {
        if (!R::jsonFinishReading(record))
            return fail(error, QStringLiteral("value refused"));
    }
    out = std::move(record);
    return true;
}

template <Record R>
bool encodeRecordMembers(const R &record, const WriteOptions &o, QList<writer::Member> &members)
{
    return std::apply([&](const auto &...fields) { return (encodeField(fields, record, o, members) && ...); },
                      R::jsonFields());
}
} // namespace detail

template <Record R>
struct Coder<R> {
    static std::optional<QByteArray> encode(const R &record, const WriteOptions &o)
    {
        QList<writer::Member> members;
        if (!detail::encodeRecordMembers(record, o, members))
            return std::nullopt;
        return writer::object(std::move(members), o);
    }

    static bool decode(const QJsonValue &v, R &out, QString *error)
    {
        if (!v.isObject())
            return detail::fail(error, QStringLiteral("expected an object"));
        return detail::decodeRecord(detail::ConvertedObject(v.toObject()), out, error);
    }
};

// Reads a value of T from a parsed JSON value.
template <class T>
Expected<T, CodecError> decodeValue(const QJsonValue &value)
{
    T out{};
    QString error;
    if (!Coder<T>::decode(value, out, &error))
        return Unexpected{CodecError{error}};
    return out;
}

// Reads a value of T from JSON text.
template <class T>
Expected<T, CodecError> decode(const QByteArray &text)
{
    auto parsed = parse(text);
    if (!parsed)
        return Unexpected{CodecError{parsed.error()}};
    return decodeValue<T>(*parsed);
}

// Writes a value as compact JSON text; fails for values JSON cannot hold (NaN).
template <class T>
Expected<QByteArray, CodecError> encode(const T &value, const WriteOptions &options = {})
{
    auto written = Coder<T>::encode(value, options);
    if (!written)
        return Unexpected{CodecError{QStringLiteral("value cannot be written as JSON")}};
    return std::move(*written);
}

} // namespace cadro::json
