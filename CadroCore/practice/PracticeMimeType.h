#pragma once

#include <QString>

namespace cadro {

// The MIME type of the buyer's encoded clip from the server's audio format name: the name
// lower-cased (not trimmed) as "wav", "ogg"/"opus" or "pcm", and "audio/mpeg" for anything
// else, the empty name included.
QString practiceMimeType(const QString &audioFormat);

} // namespace cadro
