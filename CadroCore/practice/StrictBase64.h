#pragma once

#include <QByteArray>
#include <QStringView>
#include <optional>

namespace cadro {

// Standard Base64 (RFC 4648) with no tolerance: only the 64-character alphabet, a length
// that is a multiple of four, and "=" only as the one or two last characters. Spaces,
// line breaks, the URL alphabet and missing padding make the text invalid (Qt's own
// decoder alone would take "QQ"). The empty text decodes to no bytes.
std::optional<QByteArray> decodeStrictBase64(QStringView text);

} // namespace cadro
