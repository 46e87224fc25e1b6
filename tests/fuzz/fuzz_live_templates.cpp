// Feeds arbitrary text to the two template context parsers and writes the parts back.
// Text typed by hand may hold anything; reading and writing must never crash or hang,
// and every part read back must come out trimmed.
#include "CadroCore/live/SetupBrief.h"
#include "CadroCore/live/SetupContext.h"
#include "CadroCore/live/TextTrim.h"

#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace cadro;

namespace {
void requireTrimmed(const QString &part)
{
    if (part != trimWhiteSpaceAndLineBreaks(part))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    const SetupBrief::Parts brief = SetupBrief::parse(text);
    for (const QString *part : {&brief.product, &brief.clients, &brief.value, &brief.context})
        requireTrimmed(*part);
    (void)SetupBrief::parse(SetupBrief::compose(brief));
    for (QStringView line : QStringView(text).split(u'\n'))
        (void)SetupBrief::fieldForHeading(line);

    const SetupContext::Parts context = SetupContext::parse(text);
    requireTrimmed(context.notes);
    (void)SetupContext::parse(SetupContext::compose(context));
    return 0;
}
