#pragma once

#include "CadroCore/onboarding/Money.h"
#include "CadroCore/onboarding/OnboardingAnswers.h"

#include <QObject>
#include <QString>

namespace cadro::onboarding {

// The potential page's figures: four months of revenue at today's close rate and at the
// raised one (OnboardingMetrics), and what the raise adds, in whole currency units.
struct PotentialFigures {
    Q_GADGET
    Q_PROPERTY(qint64 fourMonthBaseline MEMBER fourMonthBaseline)
    Q_PROPERTY(qint64 fourMonthBoosted MEMBER fourMonthBoosted)
    Q_PROPERTY(qint64 difference MEMBER difference)

public:
    qint64 fourMonthBaseline = 0;
    qint64 fourMonthBoosted = 0;
    qint64 difference = 0;

    static PotentialFigures from(const OnboardingAnswers &answers);

    // The accent card's caption: "+" and the difference as money ("+€54,000").
    QString gainCaption(const Money &money) const;
    // The chart's badge: "+" and the uplift as a percentage ("+18%").
    static QString upliftBadge(const Money &money);

    bool operator==(const PotentialFigures &) const = default;
};

} // namespace cadro::onboarding
