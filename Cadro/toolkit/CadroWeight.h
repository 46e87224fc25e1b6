#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cadro::toolkit {

// The weights of the panel font. The raw values are the OpenType weight axis, which is
// also the scale of QFont::Weight, so a weight goes into a QFont unchanged.
namespace CadroWeight {
Q_NAMESPACE
QML_ELEMENT

enum Value {
    Regular = 400,
    Medium = 500,
    Semibold = 600,
    Bold = 700,
    Black = 900,
};
Q_ENUM_NS(Value)

// Only the five exact axis values name a weight; 800, 850, 0 and NaN name none.
std::optional<Value> fromRaw(double raw);

constexpr double rawValue(Value weight) { return static_cast<double>(weight); }

} // namespace CadroWeight

} // namespace cadro::toolkit
