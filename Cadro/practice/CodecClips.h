#pragma once

#include "Cadro/practice/DecodedClip.h"

#include <QByteArrayView>
#include <optional>

namespace cadro::practice {

// Clips decoded by the system's codec libraries. Each takes the whole file in memory and
// returns none when the library cannot read it or it holds no audio. A later part of a
// file in another format (a chained stream, a changed MPEG rate) is not played.
std::optional<DecodedClip> decodeMp3(QByteArrayView bytes);        // libmpg123
std::optional<DecodedClip> decodeOggOpus(QByteArrayView bytes);    // libopusfile
std::optional<DecodedClip> decodeOggVorbis(QByteArrayView bytes);  // libvorbisfile

} // namespace cadro::practice
