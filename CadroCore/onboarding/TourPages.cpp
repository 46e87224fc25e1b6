/*
 * Works out what the tour's counter, dots and button show from a page index counted from 0,
 * without keeping any state.
 */
#include "CadroCore/onboarding/TourPages.h"

#include "CadroCore/onboarding/OnboardingText.h"

namespace cadro::onboarding {

QString tourCounter(int page)
{
    return QStringLiteral("%1 OF %2").arg(page + 1).arg(tourPageCount);
}

TourDot tourDot(int dot, int page)
{
    if (dot < page)
        return TourDot::Passed;
    return dot == page ? TourDot::Current : TourDot::Ahead;
}

QString tourButtonTitle(int page, bool hasRoute)
{
    // An index outside the text pages, a negative one included, gets the closing title.
    if (isTourTextPage(page))
        return withoutArrows(onboardingText(QStringLiteral("next")));
    // "Done" is fixed here and does not come from the copy table.
    return hasRoute ? QStringLiteral("Done") : withoutArrows(onboardingText(QStringLiteral("finishPersonalization")));
}

} // namespace cadro::onboarding
