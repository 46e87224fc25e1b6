#pragma once

#include "CadroCore/api/JSONValue.h"
#include "CadroCore/json/JsonCodec.h"

#include <ostream>

// Failure output for the history records: their JSON form with field names as keys.
namespace cadro {
template <json::Record R>
void PrintTo(const R &record, std::ostream *os)
{
    const auto written = json::encode(record, {.fieldNameKeys = true});
    *os << (written ? written->toStdString() : std::string("<unwritable>"));
}

inline void PrintTo(const JSONValue &value, std::ostream *os)
{
    const auto written = json::encode(value);
    *os << (written ? written->toStdString() : std::string("<unwritable>"));
}
} // namespace cadro
