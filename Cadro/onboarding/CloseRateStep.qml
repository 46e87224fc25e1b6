import QtQuick
import Cadro.Onboarding

// The close rate, 1 to 100 %, with the deals a month it gives; the skip button moves on
// and leaves the rate as it is.
SliderStep {
    id: page

    required property OnboardingModel model

    title: OnboardingCopy.text("closeTitle")
    value: model.answers.closeRate
    from: 1
    to: 100
    display: OnboardingCopy.percent(model.answers.closeRate)
    subtitle: OnboardingCopy.text("closeSubtitle")
    detail: OnboardingFigures.closedDealsLine(model.answers.callsPerMonth, model.answers.closeRate)
    minLabel: OnboardingCopy.percent(1)
    maxLabel: OnboardingCopy.percent(100)
    offersSkip: true
    onMoved: value => page.model.setCloseRate(value)
    onSkipped: page.model.advance()
    onContinued: page.model.advance()
}
