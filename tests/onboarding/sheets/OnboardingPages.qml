import QtQuick
import Cadro.Toolkit
import Cadro.Onboarding
import Cadro.TestRig
import "../../toolkit/gallery"

// The onboarding panel on the role question, and every page of the questions and the
// potential page at its panel's width, over the onboarding model of a signed-out desktop;
// the feature tour's pages at 900; then the projection chart at the start, middle and end of its appearance.
Item {
    id: sheet
    width: 2000
    height: content.implicitHeight + 48

    DesktopRig { id: rig; state: DesktopRig.SignedOut; onboardingStep: OnboardingStep.Role }
    // A second desktop whose answers carry the largest deal value.
    DesktopRig {
        id: bigDeal
        state: DesktopRig.SignedOut
        Component.onCompleted: desktop.onboardingModel.setDealValue(1000000000)
    }

    // One page at its panel's width, on the panel's surface.
    component Page: Specimen {
        id: specimen
        property int step
        property int tourPage: 0
        property real pageWidth: 640
        property bool stillMotion: false
        PanelSurface {
            // Reduce motion holds the illustrations still: the suggestion card shows.
            Theme.reduceMotion: specimen.stillMotion
            x: 8
            y: 8
            width: specimen.pageWidth
            height: view.implicitHeight
            radius: PanelMetrics.radiusXxxl
            StepView {
                id: view
                width: parent.width
                model: rig.desktop.onboardingModel
                step: specimen.step
                tourPage: specimen.tourPage
            }
        }
        Item { y: view.implicitHeight + 16; width: specimen.pageWidth + 16; height: 24 }
    }

    component Chart: Specimen {
        id: chartSpecimen
        property real line
        property real band
        property real reveal
        Rectangle {
            width: 360
            height: chart.height + 24
            color: Theme.paper
            ProjectionChart {
                id: chart
                x: 12
                y: 12
                width: 336
                animates: false
                line: chartSpecimen.line
                band: chartSpecimen.band
                reveal: chartSpecimen.reveal
                boostedTotal: 114000
                baselineTotal: 60000
                currency: "USD"
            }
        }
    }

    Column {
        id: content
        x: 24
        y: 32
        width: sheet.width - 48
        spacing: 34

        Section {
            title: "Onboarding panel"
            Specimen {
                name: "the role question, with the journey header"
                OnboardingPanel {
                    x: 8
                    y: 8
                    model: rig.desktop.onboardingModel
                }
            }
        }
        Section {
            title: "Welcome and questions"
            Page { name: "welcome"; step: OnboardingStep.Welcome }
            Page { name: "role"; step: OnboardingStep.Role }
            Page { name: "what you sell"; step: OnboardingStep.SellWhat }
            Page { name: "challenges"; step: OnboardingStep.Challenges }
        }
        Section {
            title: "Sliders and value"
            Page { name: "confidence"; step: OnboardingStep.Confidence }
            Page { name: "value statement, 480"; step: OnboardingStep.ValueRealtime; pageWidth: 480 }
            Page { name: "calls per month"; step: OnboardingStep.CallsPerMonth }
            Page { name: "close rate"; step: OnboardingStep.CloseRate }
        }
        Section {
            title: "Figures"
            Page { name: "deal value"; step: OnboardingStep.DealValue }
            Page { name: "potential"; step: OnboardingStep.Potential }
        }
        Section {
            title: "Feature tour"
            Page { name: "tour page 0, the card held by reduce motion"; step: OnboardingStep.FeatureTour; tourPage: 0; pageWidth: 900; stillMotion: true }
            Page { name: "tour page 1"; step: OnboardingStep.FeatureTour; tourPage: 1; pageWidth: 900 }
            Page { name: "tour page 2"; step: OnboardingStep.FeatureTour; tourPage: 2; pageWidth: 900 }
            Page { name: "tour page 3"; step: OnboardingStep.FeatureTour; tourPage: 3; pageWidth: 900 }
            Page { name: "tour page 4"; step: OnboardingStep.FeatureTour; tourPage: 4; pageWidth: 900 }
            Specimen {
                name: "uplift, revealed, the largest deal value"
                PanelSurface {
                    x: 8
                    y: 8
                    width: 844 + 2 * PanelMetrics.gutter
                    height: roi.implicitHeight + 2 * PanelMetrics.gutter
                    radius: PanelMetrics.radiusXxxl
                    RoiStep {
                        id: roi
                        x: PanelMetrics.gutter
                        y: PanelMetrics.gutter
                        width: 844
                        animates: false
                        model: bigDeal.desktop.onboardingModel
                    }
                }
            }
            Page { name: "personalizing"; step: OnboardingStep.Personalizing; pageWidth: 480 }
            Specimen {
                name: "personalizing, 1.0 s into the run"
                PanelSurface {
                    x: 8
                    y: 8
                    width: 480
                    height: personalizing.implicitHeight
                    radius: PanelMetrics.radiusXxxl
                    PersonalizingStep {
                        id: personalizing
                        width: parent.width
                        model: rig.desktop.onboardingModel
                        animates: false
                        seconds: 1.0
                    }
                }
            }
        }
        Section {
            title: "Projection chart"
            Chart { name: "start"; line: 0; band: 0; reveal: 0; expectChange: false }
            Chart { name: "middle"; line: 0.5; band: 0.3; reveal: 0.4 }
            Chart { name: "end"; line: 1; band: 1; reveal: 1 }
        }
    }
}
