#include "Cadro/onboarding/OnboardingFigures.h"

#include "CadroCore/onboarding/DealAmount.h"
#include "CadroCore/onboarding/Money.h"
#include "CadroCore/onboarding/OnboardingText.h"
#include "CadroCore/onboarding/SliderAnswers.h"

namespace cadro::onboarding {

QStringList OnboardingFigures::dealCurrencies() { return dealValueCurrencies(); }

QList<qint64> OnboardingFigures::dealPresets() { return {dealValuePresets.begin(), dealValuePresets.end()}; }

qint64 OnboardingFigures::sliderValue(double position) { return sliderStoredValue(position); }

QString OnboardingFigures::confidenceBand(qint64 confidence) { return onboardingText(confidenceBandKey(confidence)); }

QString OnboardingFigures::callsDisplay(qint64 callsPerMonth) { return onboarding::callsDisplay(callsPerMonth); }

QString OnboardingFigures::closedDealsLine(qint64 callsPerMonth, qint64 closeRate)
{
    return onboarding::closedDealsLine(callsPerMonth, closeRate);
}

qint64 OnboardingFigures::parseDealAmount(const QString &text) { return onboarding::parseDealAmount(text); }

QString OnboardingFigures::dealAmountText(qint64 amount) { return onboarding::dealAmountText(amount); }

PotentialFigures OnboardingFigures::potential(const OnboardingAnswers &answers) { return PotentialFigures::from(answers); }

QString OnboardingFigures::gainCaption(const PotentialFigures &figures, const QString &currency)
{
    return figures.gainCaption(Money{currency});
}

QString OnboardingFigures::upliftBadge() { return PotentialFigures::upliftBadge(Money{QStringLiteral("EUR")}); }

} // namespace cadro::onboarding
