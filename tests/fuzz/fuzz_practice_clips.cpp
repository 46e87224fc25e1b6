// Feeds arbitrary bytes to the practice player's clip decoders: the container sniffer and
// our own WAV reader and MPEG frame check, and the codec libraries behind them. A decode may
// give nothing; it must never crash, hang or leak, and what it gives must be whole frames of
// a format the graph carries, within the collector's limit.
#include "Cadro/practice/ClipDecoder.h"
#include "Cadro/practice/WavClip.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace cadro::practice;

namespace {

void check(bool holds)
{
    if (!holds)
        std::abort();
}

void checkClip(const std::optional<DecodedClip> &clip)
{
    if (!clip)
        return;
    check(PlaybackFormat::make(clip->format.rate, clip->format.channels) == clip->format);
    check(!clip->samples.empty());
    check(clip->samples.size() % clip->format.channels == 0);
    check(clip->samples.size() <= ClipCollector::sampleLimit(clip->format));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto clip = decodeClip(bytes);
    check(!clip || sniffClip(bytes) != ClipContainer::None);
    checkClip(clip);
    // The WAV reader on its own as well: the sniffer sends it only files that start right.
    checkClip(decodeWav(bytes));
    return 0;
}
