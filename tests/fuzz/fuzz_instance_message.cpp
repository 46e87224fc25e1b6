// Feeds arbitrary bytes, as another process may send them on the single-instance socket,
// to the reader of the running copy: whole, and cut in two where the first byte says (the
// bytes arrive in pieces). It may refuse; it must not crash, hang or leak, both ways must
// agree, and a message it completes must hold only what the channel carries and read back
// the same once written again.
#include "CadroCore/instance/InstanceMessage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using cadro::InstanceMessage;
using cadro::InstanceMessageReader;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const qsizetype cut = bytes.isEmpty() ? 0 : qsizetype(data[0]) % (bytes.size() + 1);

    InstanceMessageReader whole;
    const auto status = whole.feed(bytes);

    InstanceMessageReader pieces;
    pieces.feed(bytes.first(cut));
    if (pieces.feed(bytes.sliced(cut)) != status)
        std::abort();

    if (status != InstanceMessageReader::Status::complete)
        return 0;
    const InstanceMessage &message = whole.message();
    if (message.isEmpty() || message.links.size() > InstanceMessage::maxLinks || !(pieces.message() == message))
        std::abort();
    for (const QString &link : message.links)
        if (!InstanceMessage::isAcceptedLink(link))
            std::abort();
    InstanceMessageReader again;
    if (again.feed(message.encode()) != InstanceMessageReader::Status::complete || !(again.message() == message))
        std::abort();
    return 0;
}
