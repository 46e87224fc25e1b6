#pragma once

#include <QStringView>
#include <optional>

namespace cadro {

// A decimal integer exactly as the server writes one in text: an optional "+" or "-",
// one or more ASCII digits and nothing else (no spaces), within the signed 64-bit range.
std::optional<qint64> parseDecimalInteger(QStringView text);

} // namespace cadro
