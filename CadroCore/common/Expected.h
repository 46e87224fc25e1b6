#pragma once

#include <cassert>
#include <optional>
#include <utility>
#include <variant>

namespace cadro {

// The failure half of an Expected, so that `return Unexpected{error};` reads well.
template <class E>
struct Unexpected {
    E error;
};
template <class E>
Unexpected(E) -> Unexpected<E>;

// A value or a typed failure. C++20 has no std::expected; this is the small subset we use.
template <class T, class E>
class Expected {
public:
    Expected(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    template <class U>
    Expected(Unexpected<U> failure) : m_state(std::in_place_index<1>, E(std::move(failure.error))) {}

    bool hasValue() const { return m_state.index() == 0; }
    explicit operator bool() const { return hasValue(); }

    T &value() & { assert(hasValue()); return std::get<0>(m_state); }
    const T &value() const & { assert(hasValue()); return std::get<0>(m_state); }
    T &&value() && { assert(hasValue()); return std::get<0>(std::move(m_state)); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }
    T &operator*() & { return value(); }
    const T &operator*() const & { return value(); }

    const E &error() const { assert(!hasValue()); return std::get<1>(m_state); }
    E &error() { assert(!hasValue()); return std::get<1>(m_state); }

    template <class U>
    T valueOr(U &&fallback) const & { return hasValue() ? value() : T(std::forward<U>(fallback)); }

private:
    std::variant<T, E> m_state;
};

// Success without a value.
template <class E>
class Expected<void, E> {
public:
    Expected() = default;
    template <class U>
    Expected(Unexpected<U> failure) : m_error(E(std::move(failure.error))) {}

    bool hasValue() const { return !m_error.has_value(); }
    explicit operator bool() const { return hasValue(); }
    const E &error() const { assert(m_error); return *m_error; }

private:
    std::optional<E> m_error;
};

} // namespace cadro
