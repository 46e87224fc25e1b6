// Feeds arbitrary bytes to the codec's decoders: lenient and strict records, lists,
// maps and scalars. A decode may fail; it must never crash, hang or leak.
#include "tests/json/CodecFixtures.h"

#include <cstddef>
#include <cstdint>

using namespace cadro::json;
using namespace cadro::json::fixtures;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    if (auto r = decode<LenientRecord>(text))
        (void)encode(*r);
    if (auto s = decode<StrictAnswer>(text))
        (void)encode(*s);
    (void)decode<QList<qint64>>(text);
    (void)decode<QMap<QString, std::optional<double>>>(text);
    return 0;
}
