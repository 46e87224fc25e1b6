#pragma once

#include "CadroCore/onboarding/OnboardingAnswers.h"

#include <QObject>

namespace cadro::onboarding {

// The tour's revenue uplift page: the monthly revenue today and with the raised close
// rate (OnboardingMetrics), and what the raise adds a month and a year, in whole units of
// the answers' currency. The controls keep the answers small enough for exact figures;
// answers far outside them saturate at the 64-bit limits instead of overflowing.
struct UpliftFigures {
    Q_GADGET
    Q_PROPERTY(qint64 baselineMonthly MEMBER baselineMonthly)
    Q_PROPERTY(qint64 boostedMonthly MEMBER boostedMonthly)
    Q_PROPERTY(qint64 monthlyExtra MEMBER monthlyExtra)
    Q_PROPERTY(qint64 yearlyExtra MEMBER yearlyExtra)

public:
    qint64 baselineMonthly = 0;
    qint64 boostedMonthly = 0;
    qint64 monthlyExtra = 0;
    qint64 yearlyExtra = 0;

    static UpliftFigures from(const OnboardingAnswers &answers);

    bool operator==(const UpliftFigures &) const = default;
};

} // namespace cadro::onboarding
