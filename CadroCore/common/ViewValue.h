#pragma once

#include <QVariant>

#include <optional>

namespace cadro {

// An optional member as a view reads it: the value, or an invalid variant (undefined in
// QML) when there is none, so that a view can tell "none" from zero.
template <class T>
QVariant viewValue(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace cadro
