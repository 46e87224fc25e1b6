#pragma once

#include "Cadro/practice/DecodedClip.h"

#include <QByteArrayView>
#include <optional>

namespace cadro::practice {

// Our own reader of RIFF/WAVE files: integer PCM of 8, 16, 24 or 32 bits and float of 32
// or 64 bits, plain or in the extensible layout. A data chunk that claims more bytes than
// the file holds (a recording cut off, or one written as a stream) is read as far as it goes.
// None for anything else.
std::optional<DecodedClip> decodeWav(QByteArrayView bytes);

} // namespace cadro::practice
