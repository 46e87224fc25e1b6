/*
 * Walks the chunks of a RIFF/WAVE file and decodes the first data chunk into a clip. The fmt chunk
 * must come first, since it sets the encoding and the sample width that the data branch relies on;
 * other chunks are skipped by their declared length. Each encoding has its own lambda that turns a
 * sample index into a floating-point value for ClipCollector.
 */
#include "Cadro/practice/WavClip.h"

#include <cstdint>
#include <cstring>

namespace cadro::practice {

namespace {

// Reads a little-endian number of up to four bytes, starting from the highest: 34 12 gives 0x1234.
// Going byte by byte, it needs no alignment and does not depend on the machine's byte order.
std::uint32_t le(const unsigned char *p, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

enum class Encoding { Int, Float };

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

} // namespace

std::optional<DecodedClip> decodeWav(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t size = std::size_t(bytes.size());
    if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return std::nullopt;

    std::optional<PlaybackFormat> format;
    Encoding encoding = Encoding::Int;
    std::uint32_t width = 0; // bytes per sample
    std::size_t at = 12;
    // A chunk header takes eight bytes, so fewer than that left over ends the walk.
    while (at + 8 <= size) {
        const unsigned char *id = p + at;
        const std::size_t declared = le(p + at + 4, 4);
        const unsigned char *body = p + at + 8;
        const std::size_t available = size - at - 8;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            // The declared length and the bytes really present are both checked, so the fixed
            // offsets below stay inside the buffer.
            if (declared < 16 || available < 16)
                return std::nullopt;
            std::uint32_t tag = le(body, 2);
            const std::uint32_t channels = le(body + 2, 2);
            const std::uint32_t rate = le(body + 4, 4);
            const std::uint32_t blockAlign = le(body + 12, 2);
            const std::uint32_t bits = le(body + 14, 2);
            if (tag == kExtensible) {
                // The real format is the first two bytes of the sub-format GUID.
                if (declared < 40 || available < 40)
                    return std::nullopt;
                tag = le(body + 24, 2);
            }
            width = (bits + 7) / 8;
            const bool intOk = tag == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool floatOk = tag == kFloat && (bits == 32 || bits == 64);
            // Samples must be tightly packed, since the data branch steps by width alone: 16-bit
            // stereo needs a block of 2 * 2 = 4 bytes.
            if (!(intOk || floatOk) || blockAlign != channels * width)
                return std::nullopt;
            encoding = floatOk ? Encoding::Float : Encoding::Int;
            format = PlaybackFormat::make(rate, channels);
            if (!format)
                return std::nullopt;
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (!format)
                return std::nullopt;
            const std::size_t usable = std::min(declared, available);
            // Division drops a sample cut off at the end. The width cannot be zero here, because
            // format is set only after the bit depth has passed.
            const std::size_t samples = usable / width;
            const unsigned char *s = body;
            ClipCollector clip(*format);
            if (encoding == Encoding::Float && width == 4) {
                clip.append(samples, [&](std::size_t i) {
                    float v;
                    const std::uint32_t raw = le(s + 4 * i, 4);
                    std::memcpy(&v, &raw, 4);
                    return v;
                });
            } else if (encoding == Encoding::Float) {
                clip.append(samples, [&](std::size_t i) {
                    // le returns 32 bits, so a 64-bit sample is joined from its high and low
                    // halves.
                    const std::uint64_t raw = std::uint64_t(le(s + 8 * i + 4, 4)) << 32 | le(s + 8 * i, 4);
                    double v;
                    std::memcpy(&v, &raw, 8);
                    return v;
                });
            } else if (width == 1) {
                // 8-bit WAV is unsigned with its zero at 128.
                clip.append(samples, [&](std::size_t i) { return (int(s[i]) - 128) / 128.0f; });
            } else {
                // For 24 bits the shift is 8: 0x800000 becomes 0x80000000, which is -1.0 after the
                // division, and 0x400000 becomes 0.5.
                const int shift = 32 - 8 * int(width);
                clip.append(samples, [&](std::size_t i) {
                    // Left-aligned into 32 bits, so the sign comes along at every width.
                    const auto v = std::int32_t(le(s + width * i, int(width)) << shift);
                    return double(v) / 2147483648.0;
                });
            }
            return std::move(clip).finish();
        }
        // Chunks are padded to an even length.
        at += 8 + declared + (declared & 1);
    }
    return std::nullopt;
}

} // namespace cadro::practice
