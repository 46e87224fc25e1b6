/*
 * Converts slider positions to stored answers and stored answers to the texts under the sliders,
 * with closedDealsLine building on closedDealsCount and the copy table.
 */
#include "CadroCore/onboarding/SliderAnswers.h"

#include "CadroCore/onboarding/OnboardingText.h"
#include "CadroCore/onboarding/WholeNumbers.h"

namespace cadro::onboarding {

qint64 sliderStoredValue(double position)
{
    return whole::rounded(position);
}

QString confidenceBandKey(qint64 confidence)
{
    // The tests rise, so each needs only its upper bound; a negative value falls into the lowest
    // band and anything from 75 up, even above 100, into the highest.
    if (confidence < 25)
        return QStringLiteral("confidenceLow");
    if (confidence < 50)
        return QStringLiteral("confidenceGettingThere");
    if (confidence < 75)
        return QStringLiteral("confidencePretty");
    return QStringLiteral("confidenceHigh");
}

QString callsDisplay(qint64 callsPerMonth)
{
    return callsPerMonth <= 99 ? QString::number(callsPerMonth) : QStringLiteral("100+");
}

qint64 closedDealsCount(qint64 callsPerMonth, qint64 closeRate)
{
    // Multiplying before dividing keeps the fraction for the one rounding at the end: 30 calls at
    // 25 % give 750, then 7.5, then 8.
    return whole::rounded(double(whole::multiply(callsPerMonth, closeRate)) / 100.0);
}

QString closedDealsLine(qint64 callsPerMonth, qint64 closeRate)
{
    const qint64 count = closedDealsCount(callsPerMonth, closeRate);
    // The noun is a copy text of its own, filled into the sentence below as a value; a count of 0
    // takes the plural.
    const QString deals = onboardingText(count == 1 ? QStringLiteral("deal") : QStringLiteral("deals"));
    return onboardingText(QStringLiteral("closedDeals"), {{QStringLiteral("count"), count}, {QStringLiteral("deals"), deals}});
}

} // namespace cadro::onboarding
