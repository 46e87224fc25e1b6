#pragma once

#include "CadroCore/onboarding/OnboardingAnswers.h"

#include <QObject>

namespace cadro::onboarding {

// The monthly revenue the answers give today (baseline) and with the close rate raised
// by 18 points, capped at 100 (boosted), in whole units of the answers' currency:
// calls x rate as a 64-bit product, / 100 and x deal value as reals, rounded half away
// from zero. The controls keep the answers small; answers far outside them (an edited
// defaults file) saturate at the 64-bit limits instead of overflowing.
struct OnboardingMetrics {
    Q_GADGET
    Q_PROPERTY(qint64 baselineMonthly READ baselineMonthly)
    Q_PROPERTY(qint64 boostedMonthly READ boostedMonthly)

public:
    static constexpr qint64 closeRateUplift = 18;

    OnboardingAnswers answers;

    qint64 baselineMonthly() const;
    qint64 boostedMonthly() const;
};

} // namespace cadro::onboarding
