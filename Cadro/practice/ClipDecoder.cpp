#include "Cadro/practice/ClipDecoder.h"

#include "Cadro/practice/CodecClips.h"
#include "Cadro/practice/WavClip.h"

#include <cstdint>
#include <cstring>

namespace cadro::practice {

namespace {

bool startsWith(const unsigned char *p, std::size_t size, std::size_t at, const char *text)
{
    const std::size_t n = std::strlen(text);
    return at + n <= size && std::memcmp(p + at, text, n) == 0;
}

// The length of the MPEG audio frame whose header is at p, or 0 when it is no header.
std::size_t mpegFrameLength(const unsigned char *p)
{
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0)
        return 0;
    const int version = (p[1] >> 3) & 3; // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5, 1: reserved
    const int layer = (p[1] >> 1) & 3;   // 1: III, 2: II, 3: I, 0: reserved
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    const int padding = (p[2] >> 1) & 1;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return 0;
    static constexpr int kBitrates[5][14] = {
        {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}, // MPEG-1 layer I
        {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},    // MPEG-1 layer II
        {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},     // MPEG-1 layer III
        {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},    // MPEG-2/2.5 layer I
        {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},         // MPEG-2/2.5 layers II, III
    };
    static constexpr int kRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const int row = mpeg1 ? (3 - layer) : (layer == 3 ? 3 : 4);
    const int bitrate = kBitrates[row][bitrateIndex - 1] * 1000;
    if (layer == 3)
        return std::size_t((12 * bitrate / rate + padding) * 4);
    const int perFrame = (layer == 1 && !mpeg1) ? 72 : 144;
    return std::size_t(perFrame * bitrate / rate + padding);
}

// An MPEG audio stream, after an optional ID3v2 tag: a frame header whose frame is followed
// by another header (or by the end of the data). One header alone is too weak a sign: raw
// PCM holds 0xFFEx often enough.
bool looksLikeMpegAudio(const unsigned char *p, std::size_t size)
{
    std::size_t at = 0;
    if (startsWith(p, size, 0, "ID3") && size >= 10) {
        // The tag's size is "syncsafe": seven bits per byte.
        const std::size_t tag = std::size_t(p[6] & 0x7f) << 21 | std::size_t(p[7] & 0x7f) << 14
                                | std::size_t(p[8] & 0x7f) << 7 | std::size_t(p[9] & 0x7f);
        at = 10 + tag + ((p[5] & 0x10) ? 10 : 0);
    }
    if (at + 4 > size)
        return false;
    const std::size_t length = mpegFrameLength(p + at);
    if (length == 0)
        return false;
    const std::size_t next = at + length;
    if (next == size)
        return true;
    // The next frame must be of the same version, layer and rate.
    return next + 4 <= size && mpegFrameLength(p + next) != 0 && (p[next + 1] & 0xFE) == (p[at + 1] & 0xFE)
           && (p[next + 2] & 0x0C) == (p[at + 2] & 0x0C);
}

} // namespace

ClipContainer sniffClip(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t size = std::size_t(bytes.size());
    if (startsWith(p, size, 0, "RIFF") && startsWith(p, size, 8, "WAVE"))
        return ClipContainer::Wav;
    if (startsWith(p, size, 0, "OggS") && size > 27) {
        // The first packet starts after the page header's segment table.
        const std::size_t packet = 27 + std::size_t(p[26]);
        if (startsWith(p, size, packet, "OpusHead"))
            return ClipContainer::OggOpus;
        if (startsWith(p, size, packet, "\x01vorbis"))
            return ClipContainer::OggVorbis;
        return ClipContainer::None;
    }
    if (looksLikeMpegAudio(p, size))
        return ClipContainer::Mp3;
    return ClipContainer::None;
}

std::optional<DecodedClip> decodeClip(QByteArrayView bytes)
{
    switch (sniffClip(bytes)) {
    case ClipContainer::Wav:
        return decodeWav(bytes);
    case ClipContainer::Mp3:
        return decodeMp3(bytes);
    case ClipContainer::OggOpus:
        return decodeOggOpus(bytes);
    case ClipContainer::OggVorbis:
        return decodeOggVorbis(bytes);
    case ClipContainer::None:
        break;
    }
    return std::nullopt;
}

} // namespace cadro::practice
