import QtQuick
import QtQuick.Shapes
import Cadro.Toolkit
import Cadro.Onboarding

// The four-month projection, drawn in a 32:21 frame: month bars, the band between the
// two curves, both curves drawing themselves in, then the end dots, the amounts and the
// uplift badge springing in. The shapes never change; only the amounts follow the answers.
Item {
    id: chart

    property double boostedTotal
    property double baselineTotal
    property string currency
    // 0 to 1 each: how much of the curves is drawn, the band's opacity, the dots', amounts'
    // and badge's appearance. All three run once, when the chart is made.
    property real line: 0
    property real band: 0
    property real reveal: 0

    implicitHeight: width * 21 / 32

    ProjectionChartGeometry {
        id: geometry
        width: chart.width
        height: chart.height
        line: chart.line
    }

    Repeater {
        model: geometry.bars
        Rectangle {
            required property rect modelData
            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            radius: PanelMetrics.radiusM
            color: Theme.selectedFill
        }
    }

    Shape {
        anchors.fill: parent
        opacity: chart.band
        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0; y1: 0; x2: 0; y2: chart.height
                GradientStop { position: 0; color: Theme.faded(Theme.accent, Theme.chartOpacity) }
                GradientStop { position: 1; color: Theme.faded(Theme.violet, Theme.washOpacity) }
            }
            PathSvg { path: geometry.bandPath }
        }
    }

    Shape {
        objectName: "curves"
        anchors.fill: parent
        visible: chart.line > 0
        ShapePath {
            strokeColor: Theme.ink
            strokeWidth: geometry.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: geometry.baselinePath }
        }
        // A wide faint stroke under the accent curve stands in for its glow.
        ShapePath {
            strokeColor: Theme.accentFill
            strokeWidth: geometry.glowWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: geometry.boostedPath }
        }
        ShapePath {
            strokeColor: Theme.accent
            strokeWidth: geometry.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: geometry.boostedPath }
        }
    }

    component Dot: Rectangle {
        property point centre
        width: geometry.dotSize
        height: geometry.dotSize
        radius: width / 2
        x: centre.x - width / 2
        y: centre.y - height / 2
        scale: chart.reveal
        visible: chart.reveal > 0
    }
    Dot { centre: geometry.boostedDot; color: Theme.accent }
    Dot { centre: geometry.baselineDot; color: Theme.ink }

    component Amount: PanelText {
        property point centre
        width: geometry.amountBoxWidth
        x: centre.x - width / 2
        y: centre.y - implicitHeight / 2
        horizontalAlignment: Text.AlignRight
        textStyle: TextStyle.Subtitle
        weight: CadroWeight.Bold
        opacity: chart.reveal
        Accessible.name: text
    }
    Amount {
        objectName: "boostedAmount"
        centre: geometry.boostedAmount
        text: OnboardingCopy.compactMoney(chart.currency, chart.boostedTotal)
        color: Theme.accent
    }
    Amount {
        objectName: "baselineAmount"
        centre: geometry.baselineAmount
        text: OnboardingCopy.compactMoney(chart.currency, chart.baselineTotal)
    }

    PanelText {
        objectName: "upliftBadge"
        x: geometry.badge.x - width / 2
        y: geometry.badge.y - height / 2
        text: OnboardingFigures.upliftBadge()
        textStyle: TextStyle.Mark
        color: Theme.accent
        style: Text.Outline
        styleColor: Theme.barSurface
        opacity: chart.reveal
        scale: 0.8 + 0.2 * chart.reveal
    }

    component AxisLabel: PanelText {
        property point centre
        y: centre.y - implicitHeight / 2
        textStyle: TextStyle.Footnote
        color: Theme.tertiaryInk
    }
    AxisLabel {
        centre: geometry.nowLabel
        x: centre.x - implicitWidth / 2
        text: OnboardingCopy.text("chartNow")
    }
    AxisLabel {
        centre: geometry.fourMonthsLabel
        width: geometry.labelWidth
        x: centre.x - width / 2
        horizontalAlignment: Text.AlignRight
        text: OnboardingCopy.text("chartFourMonths")
    }

    ParallelAnimation {
        id: animateIn
        NumberAnimation {
            target: chart; property: "line"; from: 0; to: 1
            duration: Theme.draw.duration; easing: Theme.draw.easing
        }
        SequentialAnimation {
            PauseAnimation { duration: geometry.bandDelay }
            NumberAnimation {
                target: chart; property: "band"; from: 0; to: 1
                duration: Theme.dissolve.duration; easing: Theme.dissolve.easing
            }
        }
        SequentialAnimation {
            PauseAnimation { duration: geometry.revealDelay }
            NumberAnimation {
                target: chart; property: "reveal"; from: 0; to: 1
                duration: Theme.appearSpring.duration
                easing.type: Easing.OutBack
            }
        }
    }
    // Runs once as the chart comes on screen; a snapshot may set the three values itself.
    property bool animates: true
    Component.onCompleted: if (animates) animateIn.start()
}
