#pragma once

// Hashing of records from the fields they declare for the codec, so that a record whose
// equality compares every declared member hashes alike when equal:
//
//     friend size_t qHash(const ThreeCScore &s, size_t seed = 0) { return json::hashRecord(s, seed); }
//
// Nested records, optionals, lists and enumerations are followed; any other member needs
// a qHash of its own (found by argument-dependent lookup).

#include "CadroCore/json/JsonCodec.h"

#include <QHashFunctions>

#include <cstddef>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

namespace cadro::json {

namespace detail {

template <class T>
size_t hashValue(const T &value, size_t seed);

// Unconstrained: a record's own qHash is defined inside it, where it is still incomplete.
template <class R>
size_t hashFields(const R &record, size_t seed);

template <class R, class T>
size_t hashField(const Field<R, T> &f, const R &record, size_t seed)
{
    return hashValue(record.*f.member, seed);
}

template <class R, class T>
size_t hashField(const InlineField<R, T> &f, const R &record, size_t seed)
{
    return hashValue(record.*f.member, seed);
}

template <class R, class T>
size_t hashField(const RawCopy<R, T> &f, const R &record, size_t seed)
{
    return hashValue(record.*f.member, seed);
}

template <class R, class... Fields>
size_t hashField(const NestedFields<Fields...> &f, const R &record, size_t seed)
{
    std::apply([&](const auto &...fields) { ((seed = hashField(fields, record, seed)), ...); }, f.fields);
    return seed;
}

template <class R>
size_t hashFields(const R &record, size_t seed)
{
    std::apply([&](const auto &...fields) { ((seed = hashField(fields, record, seed)), ...); }, R::jsonFields());
    return seed;
}

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<QList<T>> : std::true_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

template <class T>
size_t hashValue(const T &value, size_t seed)
{
    if constexpr (Record<T>) {
        return hashFields(value, seed);
    } else if constexpr (IsOptional<T>::value) {
        seed = qHashMulti(seed, value.has_value());
        return value ? hashValue(*value, seed) : seed;
    } else if constexpr (IsList<T>::value) {
        seed = qHashMulti(seed, qsizetype(value.size()));
        for (const auto &element : value)
            seed = hashValue(element, seed);
        return seed;
    } else if constexpr (std::is_enum_v<T>) {
        return qHashMulti(seed, std::underlying_type_t<T>(value));
    } else {
        return qHashMulti(seed, value);
    }
}

} // namespace detail

template <class R>
size_t hashRecord(const R &record, size_t seed = 0)
{
    return detail::hashFields(record, seed);
}

} // namespace cadro::json
