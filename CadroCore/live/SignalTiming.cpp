#include "CadroCore/live/SignalTiming.h"

#include <QTextBoundaryFinder>

namespace cadro {

namespace {
// Counts extended grapheme clusters, giving up once the count passes `limit`.
qsizetype graphemeCountUpTo(const QString &text, qsizetype limit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1) {
        if (++count > limit)
            break;
    }
    return count;
}
} // namespace

bool SignalTiming::jsonFinishReading(SignalTiming &timing)
{
    if (timing.version != 1 || timing.correlationId.isEmpty())
        return false;
    return graphemeCountUpTo(timing.correlationId, maxCorrelationIdLength) <= maxCorrelationIdLength;
}

} // namespace cadro
