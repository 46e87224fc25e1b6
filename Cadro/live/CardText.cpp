/*
 * Picks the texts of a suggestion card from one signal. label, body and context all ask isWording
 * which variant it is, so they agree with each other; time is the same for both variants.
 */
#include "Cadro/live/CardText.h"

#include "Cadro/live/LiveFormat.h"

namespace cadro::live {

bool CardText::isWording(const LiveSignal &signal)
{
    return signal.displayVariant == LiveSignal::DisplayVariant::Wording;
}

QString CardText::label(const LiveSignal &signal)
{
    return isWording(signal) ? QStringLiteral("SAY THIS") : QStringLiteral("SUGGESTION");
}

QString CardText::time(const LiveSignal &signal) { return QStringLiteral("· ") + LiveFormat::offsetText(signal.offsetMs); }

QString CardText::body(const LiveSignal &signal)
{
    // An action is shown without quotes, even if the signal also carries a wording.
    if (!isWording(signal))
        return signal.suggestion;
    // Only an empty wording gives way; one of spaces is still the wording.
    const QString &words = signal.suggestedWording.isEmpty() ? signal.suggestion : signal.suggestedWording;
    return QStringLiteral("\u201C") + words + QStringLiteral("\u201D");
}

QString CardText::context(const LiveSignal &signal) { return isWording(signal) ? QString() : signal.context; }

} // namespace cadro::live
