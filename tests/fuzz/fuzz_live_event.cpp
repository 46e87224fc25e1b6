// Feeds arbitrary text to the live event parser, as the socket hands it over. Parsing
// may fail or give no event; it must never crash, hang or leak, and what it gives must
// hold to the rules the session relies on.
#include "CadroCore/live/LiveEvent.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace cadro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto parsed = LiveEvent::parse(text);
    if (!parsed || !parsed->has_value())
        return 0;
    if (const auto *signal = std::get_if<LiveEvent::Signal>(&(**parsed).payload)) {
        // Only a tag that can be echoed is kept, and the session sets these itself.
        const auto &timing = signal->signal.timing;
        if (timing && (timing->version != 1 || timing->correlationId.isEmpty()))
            std::abort();
        if (signal->signal.offsetMs != 0 || signal->signal.anchor != 0)
            std::abort();
    }
    if (const auto *summary = std::get_if<LiveEvent::Summary>(&(**parsed).payload)) {
        if (summary->summary.overview && summary->summary.overview->isEmpty())
            std::abort();
    }
    return 0;
}
