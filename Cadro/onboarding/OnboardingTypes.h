#pragma once

#include "Cadro/onboarding/AccountMode.h"
#include "CadroCore/onboarding/OnboardingAnswers.h"
#include "CadroCore/onboarding/OnboardingMetrics.h"
#include "CadroCore/onboarding/OnboardingStep.h"
#include "CadroCore/onboarding/PotentialFigures.h"
#include "CadroCore/onboarding/UpliftFigures.h"

#include <QObject>
#include <QtQml/qqml.h>

// The view-free onboarding types as QML sees them: the steps (OnboardingStep.Role, ...)
// and the answers and projection as value types read whole (model.answers.closeRate,
// model.metrics.boostedMonthly). They live in the core, which knows nothing of QML.
namespace cadro::onboarding::qml {

// Registered as a namespace: a gadget's name would have to be a lower-case value type.
namespace OnboardingStepForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(cadro::onboarding::OnboardingSteps)
QML_NAMED_ELEMENT(OnboardingStep)
} // namespace OnboardingStepForeign

// The account step's form: AccountMode.Create or AccountMode.SignIn.
namespace AccountModeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(cadro::onboarding::AccountModes)
QML_NAMED_ELEMENT(AccountMode)
} // namespace AccountModeForeign

struct OnboardingAnswersForeign {
    Q_GADGET
    QML_FOREIGN(cadro::onboarding::OnboardingAnswers)
    QML_VALUE_TYPE(onboardingAnswers)
};

struct OnboardingMetricsForeign {
    Q_GADGET
    QML_FOREIGN(cadro::onboarding::OnboardingMetrics)
    QML_VALUE_TYPE(onboardingMetrics)
};

struct PotentialFiguresForeign {
    Q_GADGET
    QML_FOREIGN(cadro::onboarding::PotentialFigures)
    QML_VALUE_TYPE(potentialFigures)
};

struct UpliftFiguresForeign {
    Q_GADGET
    QML_FOREIGN(cadro::onboarding::UpliftFigures)
    QML_VALUE_TYPE(upliftFigures)
};

} // namespace cadro::onboarding::qml
