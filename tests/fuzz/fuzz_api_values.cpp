// Feeds arbitrary bytes to the readers of open JSON values and server timestamps. A read
// may fail; it must never crash, hang or leak, and what it gives must hold together.
#include "CadroCore/api/JSONValue.h"
#include "CadroCore/api/TolerantDate.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace cadro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    if (const auto value = json::decode<JSONValue>(bytes)) {
        // What the writer produces always reads back, and writing that again is stable
        // (the first write may normalise text, e.g. a lone surrogate).
        if (const auto text = json::encode(*value)) {
            const auto again = json::decode<JSONValue>(*text);
            if (!again)
                std::abort();
            const auto text2 = json::encode(*again);
            if (!text2 || *text2 != *text)
                std::abort();
            const auto third = json::decode<JSONValue>(*text2);
            if (!third || !(*third == *again) || qHash(*third) != qHash(*again))
                std::abort();
        }
    }

    if (const auto date = TolerantDate::parse(QString::fromUtf8(bytes))) {
        if (!date->isValid() || date->timeSpec() != Qt::UTC)
            std::abort();
    }
    return 0;
}
