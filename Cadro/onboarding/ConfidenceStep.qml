import QtQuick
import Cadro.Onboarding

// How confident the user is on calls, 0 to 100 %, with the band under the figure.
SliderStep {
    id: page

    required property OnboardingModel model

    title: OnboardingCopy.text("confidenceTitle")
    value: model.answers.confidence
    from: 0
    to: 100
    display: OnboardingCopy.percent(model.answers.confidence)
    subtitle: OnboardingFigures.confidenceBand(model.answers.confidence)
    subtitleAccent: true
    minLabel: OnboardingCopy.text("confidenceLow")
    maxLabel: OnboardingCopy.text("confidenceHigh")
    onMoved: value => page.model.setConfidence(value)
    onContinued: page.model.advance()
}
