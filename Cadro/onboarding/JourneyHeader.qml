import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Onboarding

// The strip above the journey's pages: the back button (the same as Esc) and the four
// phases of the journey, each a track filled as far as the user has come through it and
// its label, strongest for the active phase. Fills and labels glide with the gentle spring.
Item {
    id: root

    required property OnboardingModel model

    implicitHeight: row.implicitHeight + PanelMetrics.spacingXxl + PanelMetrics.spacingXl

    RowLayout {
        id: row
        x: PanelMetrics.spacingWide
        y: PanelMetrics.spacingXxl
        width: parent.width - 2 * PanelMetrics.spacingWide
        spacing: PanelMetrics.spacingXxl

        Pressable {
            id: back
            objectName: "journeyBack"
            pressScale: pressSmall
            implicitWidth: PanelMetrics.backButtonSize.width
            implicitHeight: PanelMetrics.backButtonSize.height
            Accessible.name: qsTr("Back")
            onClicked: root.model.back()

            background: Rectangle {
                radius: PanelMetrics.radiusL
                color: Theme.fill
                border.width: PanelMetrics.hairline
                border.color: Theme.separator
            }
            contentItem: Item {
                Symbol {
                    anchors.centerIn: parent
                    name: "arrow.left"
                    size: PanelMetrics.inlineSymbolSize
                    color: Theme.brightened(Theme.secondaryInk, back.pressBrightness)
                }
            }
            PanelToolTip {
                visible: back.hovered
                text: qsTr("Back (Esc)")
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: PanelMetrics.spacingS

            Repeater {
                model: root.model.journeyPhases

                ColumnLayout {
                    id: phase
                    required property string label
                    required property real fill
                    required property bool active
                    required property bool reached

                    objectName: "journeyPhase"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: PanelMetrics.spacingS

                    property real shownFill: fill
                    Behavior on shownFill {
                        NumberAnimation { duration: Theme.gentleSpring.duration; easing: Theme.gentleSpring.easing }
                    }

                    Rectangle {
                        objectName: "journeyTrack"
                        Layout.fillWidth: true
                        implicitHeight: PanelMetrics.trackHeight
                        radius: height / 2
                        color: Theme.separator

                        Rectangle {
                            objectName: "journeyFill"
                            width: parent.width * phase.shownFill
                            height: parent.height
                            radius: height / 2
                            color: phase.active ? Theme.accent : Theme.accentOutline
                        }
                    }
                    PanelText {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: phase.label
                        textStyle: TextStyle.Caption
                        weight: phase.active ? CadroWeight.Semibold : CadroWeight.Medium
                        color: phase.active ? Theme.ink : phase.reached ? Theme.quaternaryInk : Theme.faintInk
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }
        }
    }

    Separator {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
