/*
 * Gives QML one place to call for onboarding figures and texts, and keeps no state of its own.
 * Nearly everything is handed to free functions and value types, so this code mainly adapts
 * results to types QML can read: a text key becomes its text, an enum an int, and a table of
 * sections a list of maps. The tour lookups also guard their table index, so a page without text
 * gives an empty result.
 */
#include "Cadro/onboarding/OnboardingFigures.h"

#include "CadroCore/onboarding/DealAmount.h"
#include "CadroCore/onboarding/Money.h"
#include "CadroCore/onboarding/OnboardingText.h"
#include "CadroCore/onboarding/PersonalizingProgress.h"
#include "CadroCore/onboarding/SliderAnswers.h"
#include "CadroCore/onboarding/TourPages.h"

namespace cadro::onboarding {

QStringList OnboardingFigures::dealCurrencies() { return dealValueCurrencies(); }

QList<qint64> OnboardingFigures::dealPresets() { return {dealValuePresets.begin(), dealValuePresets.end()}; }

qint64 OnboardingFigures::sliderValue(double position) { return sliderStoredValue(position); }

QString OnboardingFigures::confidenceBand(qint64 confidence) { return onboardingText(confidenceBandKey(confidence)); }

// The namespace prefix is required: inside the class, the bare name would find this member first
// and the call would recurse.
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

UpliftFigures OnboardingFigures::uplift(const OnboardingAnswers &answers) { return UpliftFigures::from(answers); }

bool OnboardingFigures::isTourTextPage(int page) { return onboarding::isTourTextPage(page); }

QString OnboardingFigures::tourTitle(int page)
{
    // The check has to come before the index: page -1 cast to size_t would be a huge number, far
    // past the end of tourTexts.
    return onboarding::isTourTextPage(page) ? onboardingText(QString::fromUtf8(tourTexts[size_t(page)].titleKey)) : QString();
}

QStringList OnboardingFigures::tourBullets(int page)
{
    if (!onboarding::isTourTextPage(page))
        return {};
    // One text holds all the bullets of a page; copyPieces turns it into the list.
    return copyPieces(onboardingText(QString::fromUtf8(tourTexts[size_t(page)].bulletsKey)));
}

QString OnboardingFigures::tourCounter(int page) { return onboarding::tourCounter(page); }

int OnboardingFigures::tourDot(int dot, int page) { return int(onboarding::tourDot(dot, page)); }

QString OnboardingFigures::tourButtonTitle(int page, bool hasRoute) { return onboarding::tourButtonTitle(page, hasRoute); }

QVariantList OnboardingFigures::tourSummarySections()
{
    QVariantList sections;
    for (const TourSummarySection &section : onboarding::tourSummarySections) {
        QStringList items;
        // Each entry must point to a string, because its first character is read. Empty entries
        // are left out, so two texts and one "" give a list of two.
        for (const char *item : section.items)
            if (*item)
                items.append(QString::fromUtf8(item));
        sections.append(QVariantMap{{QStringLiteral("title"), QString::fromUtf8(section.title)},
                                    {QStringLiteral("items"), items}});
    }
    return sections;
}

double OnboardingFigures::personalizingProgress(double seconds) { return onboarding::personalizingProgress(seconds); }

int OnboardingFigures::personalizingTicked(double progress, int itemCount)
{
    return onboarding::personalizingTicked(progress, itemCount);
}

QString OnboardingFigures::personalizingPercent(double progress)
{
    // Money is used here for its percent formatting, with a fixed currency instead of the one in
    // the answers.
    return Money{QStringLiteral("EUR")}.percent(onboarding::personalizingPercent(progress));
}

} // namespace cadro::onboarding
