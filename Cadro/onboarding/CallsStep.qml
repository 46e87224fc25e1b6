import QtQuick
import Cadro.Onboarding

// Sales calls a month, 1 to "100+".
SliderStep {
    id: page

    required property OnboardingModel model

    title: OnboardingCopy.text("callsTitle")
    value: model.answers.callsPerMonth
    from: 1
    to: 100
    display: OnboardingFigures.callsDisplay(model.answers.callsPerMonth)
    subtitle: OnboardingCopy.text("callsSubtitle")
    minLabel: "1"
    maxLabel: OnboardingFigures.callsDisplay(100)
    onMoved: value => page.model.setCallsPerMonth(value)
    onContinued: page.model.advance()
}
