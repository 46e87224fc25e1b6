#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QVariant>

namespace cadro {

// A record as views read it: the codec's own form, with the field names as keys
// ("offsetMs"), turned into maps, lists and plain values. A record that cannot be
// written (a NaN in it) reads as an invalid QVariant, which views see as undefined.
template <class T>
QVariant toViewValue(const T &value)
{
    auto written = json::encode(value, {.fieldNameKeys = true});
    if (!written)
        return {};
    auto parsed = json::parse(*written);
    return parsed ? parsed->toVariant() : QVariant();
}

} // namespace cadro
