#pragma once

#include "CadroCore/onboarding/OnboardingStep.h"

#include <QString>

#include <array>

// Where the user stands in the first-run flow, as the panel, its header and the
// floating bar's banner show it. Pure functions of the step and the tour page.
namespace cadro::onboarding {

// The share of the flow behind the user, 0 to 1: (stored step + offset) / 19, where the
// offset is the tour page on the tour and 4 from the permissions step on (the tour's
// pages count as steps). 19 is the journey's last position, not the number of steps.
double onboardingProgress(OnboardingStep step, int tourPage);

// The position on the journey header: the stored step up to the potential page, 11 + the
// page on the tour, the stored step + 4 after it (account step 18).
int journeyPosition(OnboardingStep step, int tourPage);

// One of the header's four phases: its label's copy key and its closed position range.
struct JourneyPhase {
    const char *key;
    int first;
    int last;

    // 1 once the position is past the phase, 0 before it, else the share of its
    // positions reached, the current one included.
    double fill(int position) const;
    bool isActive(int position) const { return first <= position && position <= last; }
};

// The plan phase starts at 10 and the account phase ends at 19, beyond any position:
// the fills depend on these bounds.
inline constexpr std::array<JourneyPhase, 4> journeyPhases{{
    {"journeyAboutYou", 0, 5},
    {"journeyNumbers", 6, 9},
    {"journeyPlan", 10, 17},
    {"journeyAccount", 18, 19},
}};

// The panel's fixed width for a step, in points (the height follows the content).
int onboardingPanelWidth(OnboardingStep step);

// Whether the journey header shows above the step's page.
bool showsJourneyHeader(OnboardingStep step);

// The identity of the page on screen: "<stored step>-<tour page>", the page 0 off the
// tour, so every step and tour page change gives a new key.
QString onboardingStepKey(OnboardingStep step, int tourPage);

} // namespace cadro::onboarding
