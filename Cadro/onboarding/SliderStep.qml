import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Onboarding

// The page of a slider question: the title, the figure of the current value with a line
// under it, a continuous slider between two end labels, an optional line under it, and a
// footer with an optional skip button and continue. The slider stores its position rounded
// to a whole number on every move; the panel's arrow keys step the same answer by one.
PanelStep {
    id: page

    required property string title
    required property int value
    required property int from
    required property int to
    required property string display
    required property string subtitle
    property bool subtitleAccent: false
    property string detail
    required property string minLabel
    required property string maxLabel
    property bool offersSkip: false

    signal moved(int value)
    signal skipped()
    signal continued()

    Staggered {
        index: 0
        DeskTitle {
            width: parent.width
            text: page.title
        }
    }

    Staggered {
        index: 1
        Layout.topMargin: PanelMetrics.spacingXl + PanelMetrics.spacingS

        ColumnLayout {
            width: parent.width
            spacing: PanelMetrics.spacingXs

            PanelText {
                id: figure
                objectName: "sliderFigure"
                Layout.alignment: Qt.AlignHCenter
                text: page.display
                textStyle: TextStyle.Display
                weight: CadroWeight.Bold
                tracking: -1.0
                Accessible.name: text

                // A short roll in the direction of the change stands in for rolling digits.
                property int previous
                Component.onCompleted: previous = page.value
                transform: Translate { id: roll }
                onTextChanged: {
                    roll.y = page.value >= previous ? PanelMetrics.spacingS : -PanelMetrics.spacingS
                    previous = page.value
                    rollBack.restart()
                }
                NumberAnimation {
                    id: rollBack
                    target: roll
                    property: "y"
                    to: 0
                    duration: Theme.quickSpring.duration
                    easing: Theme.quickSpring.easing
                }
            }
            PanelText {
                objectName: "sliderSubtitle"
                Layout.alignment: Qt.AlignHCenter
                text: page.subtitle
                textStyle: TextStyle.Body
                weight: page.subtitleAccent ? CadroWeight.Semibold : CadroWeight.Regular
                color: page.subtitleAccent ? Theme.accent : Theme.tertiaryInk
                Behavior on text {
                    SequentialAnimation {
                        NumberAnimation { target: subtitleFade; property: "opacity"; to: 0.3; duration: Theme.quickSpring.duration / 2 }
                        PropertyAction {}
                        NumberAnimation { target: subtitleFade; property: "opacity"; to: 1; duration: Theme.quickSpring.duration / 2 }
                    }
                }
                QtObject { id: subtitleFade; property real opacity: 1 }
                opacity: subtitleFade.opacity
            }
        }
    }

    Staggered {
        index: 2
        Layout.topMargin: PanelMetrics.spacingXl + PanelMetrics.spacingS

        ColumnLayout {
            width: parent.width
            spacing: PanelMetrics.spacingS

            Slider {
                id: slider
                objectName: "answerSlider"
                Layout.fillWidth: true
                implicitHeight: PanelMetrics.controlHeight
                from: page.from
                to: page.to
                stepSize: 0
                trackHeight: PanelMetrics.spacingXs
                knobSize: PanelMetrics.spacingWindow
                focusPolicy: Qt.NoFocus
                Accessible.name: page.title
                // Follows the answer, which it writes itself as it moves.
                value: page.value
                onMoved: page.moved(OnboardingFigures.sliderValue(value))
                // A value set by an assistive technology moves the answer as a drag does.
                onValueChanged: {
                    if (!pressed && OnboardingFigures.sliderValue(value) !== page.value)
                        page.moved(OnboardingFigures.sliderValue(value))
                }

                // A drag replaces the binding; the arrow keys still move the knob.
                Connections {
                    target: page
                    function onValueChanged() {
                        if (OnboardingFigures.sliderValue(slider.value) !== page.value)
                            slider.value = page.value
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                PanelText {
                    Layout.fillWidth: true
                    text: page.minLabel
                    textStyle: TextStyle.Caption
                    color: Theme.faintInk
                }
                PanelText {
                    text: page.maxLabel
                    textStyle: TextStyle.Caption
                    color: Theme.faintInk
                }
            }
        }
    }

    Staggered {
        index: 3
        visible: page.detail.length > 0
        Layout.topMargin: PanelMetrics.spacingXl

        PanelText {
            objectName: "sliderDetail"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: page.detail
            textStyle: TextStyle.Body
            weight: CadroWeight.Medium
            color: Theme.secondaryInk
            Accessible.name: text
        }
    }

    footer: [
        DeskButton {
            objectName: "skipButton"
            visible: page.offersSkip
            kind: DeskButton.Secondary
            title: OnboardingCopy.buttonTitle("dontKnow")
            onClicked: page.skipped()
        }
    ]
    footerEnd: [
        KeyHint { keys: ["←", "→"]; label: "adjust" },
        DeskButton {
            objectName: "continueButton"
            kind: DeskButton.Primary
            title: OnboardingCopy.buttonTitle("continueLabel")
            onClicked: page.continued()
        }
    ]
}
