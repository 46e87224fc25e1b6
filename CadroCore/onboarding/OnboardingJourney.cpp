/*
 * Maps a step and tour page to what the panel shows: progress, header position, phase fill, width
 * and page key. The tour is one stored step but several pages, so steps after it are shifted by 4
 * to keep the count rising across its pages.
 */
#include "CadroCore/onboarding/OnboardingJourney.h"

#include <algorithm>

namespace cadro::onboarding {

double onboardingProgress(OnboardingStep step, int tourPage)
{
    int offset = 0;
    if (step == OnboardingStep::FeatureTour)
        offset = tourPage;
    else if (storedValue(step) >= storedValue(OnboardingStep::Notifications))
        offset = 4;
    // The account step is position 18, so it gives 18 / 19, about 0.95. The clamp covers a tour
    // page outside the expected range.
    return std::clamp(double(storedValue(step) + offset) / 19.0, 0.0, 1.0);
}

int journeyPosition(OnboardingStep step, int tourPage)
{
    if (step == OnboardingStep::FeatureTour)
        return 11 + tourPage;
    if (storedValue(step) > storedValue(OnboardingStep::FeatureTour))
        return storedValue(step) + 4;
    return storedValue(step);
}

double JourneyPhase::fill(int position) const
{
    if (position > last)
        return 1.0;
    if (position < first)
        return 0.0;
    // The current position counts as reached, hence the + 1: in the phase from 6 to 9, position 7
    // gives 2 / 4 = 0.5.
    return double(position - first + 1) / double(last - first + 1);
}

int onboardingPanelWidth(OnboardingStep step)
{
    switch (step) {
    case OnboardingStep::FeatureTour:
        return 900;
    case OnboardingStep::ValueRealtime:
    case OnboardingStep::Personalizing:
    case OnboardingStep::CreateAccount:
        return 480;
    default:
        return 640;
    }
}

bool showsJourneyHeader(OnboardingStep step)
{
    switch (step) {
    case OnboardingStep::Welcome:
    case OnboardingStep::ValueRealtime:
    case OnboardingStep::Potential:
    case OnboardingStep::Notifications:
    case OnboardingStep::Personalizing:
        return false;
    default:
        return true;
    }
}

QString onboardingStepKey(OnboardingStep step, int tourPage)
{
    // The page is ignored off the tour, so a leftover tour page cannot change the key of another
    // step.
    const int page = step == OnboardingStep::FeatureTour ? tourPage : 0;
    return QString::number(storedValue(step)) + QLatin1Char('-') + QString::number(page);
}

} // namespace cadro::onboarding
