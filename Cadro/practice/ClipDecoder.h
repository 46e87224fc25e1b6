#pragma once

#include "Cadro/practice/DecodedClip.h"

#include <QByteArrayView>
#include <optional>

namespace cadro::practice {

// The containers a clip may come in, told apart by their first bytes; the MIME type the
// server names is not relied on.
enum class ClipContainer { None, Wav, Mp3, OggOpus, OggVorbis };

ClipContainer sniffClip(QByteArrayView bytes);

// Decodes a whole clip; none for bytes that are no clip we can play (headerless PCM
// included: it has no header that says its rate and layout).
std::optional<DecodedClip> decodeClip(QByteArrayView bytes);

} // namespace cadro::practice
