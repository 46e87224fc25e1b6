import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Onboarding

// The tour's first illustration: the bar mock-up with a suggestion card that drops in
// under it and leaves again, on GuidanceCycle's timing, for as long as it is on screen.
Item {
    id: preview

    required property OnboardingModel model
    readonly property alias showCard: cycle.showCard

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    GuidanceCycle {
        id: cycle
        model: preview.model
        active: preview.visible && preview.Window.window !== null && preview.Window.window.visible
        reduceMotion: Theme.reduceMotion
    }

    Column {
        id: column
        width: preview.width
        spacing: PanelMetrics.spacingL

        PreviewBarPill {
            anchors.horizontalCenter: parent.horizontalCenter
            count: 3
        }

        // The card's place stays held, so the bar does not move as the card comes and goes.
        Item {
            width: parent.width
            height: card.implicitHeight

            Rectangle {
                id: card
                objectName: "guidanceCard"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, PanelMetrics.illustrationCardWidth)
                implicitHeight: cardColumn.implicitHeight + 2 * PanelMetrics.cardPadding
                radius: PanelMetrics.radiusFloating
                color: Theme.cardSurface
                border.width: PanelMetrics.hairline
                border.color: Theme.accentOutline
                transformOrigin: Item.Top

                // Hidden: 14 above its place, a little smaller and clear. It grows and drops
                // in on the card spring and leaves upwards on a short ease-in.
                opacity: 0
                scale: 0.96
                transform: Translate { id: shift; y: -PanelMetrics.spacingXxl }

                states: State {
                    name: "shown"
                    when: cycle.showCard
                    PropertyChanges { target: card; opacity: 1; scale: 1 }
                    PropertyChanges { target: shift; y: 0 }
                }
                transitions: [
                    Transition {
                        to: "shown"
                        enabled: !cycle.reduceMotion
                        NumberAnimation {
                            properties: "opacity,scale,y"
                            duration: Theme.cardSpring.duration
                            easing: Theme.cardSpring.easing
                        }
                    },
                    Transition {
                        from: "shown"
                        enabled: !cycle.reduceMotion
                        SequentialAnimation {
                            ParallelAnimation {
                                NumberAnimation { target: card; property: "opacity"; duration: Theme.leave.duration; easing: Theme.leave.easing }
                                NumberAnimation {
                                    target: shift; property: "y"; to: -PanelMetrics.spacingL
                                    duration: Theme.leave.duration; easing: Theme.leave.easing
                                }
                            }
                            // Ready to come in again from above, as a new card.
                            PropertyAction { target: card; property: "scale"; value: 0.96 }
                            PropertyAction { target: shift; property: "y"; value: -PanelMetrics.spacingXxl }
                        }
                    }
                ]

                ColumnLayout {
                    id: cardColumn
                    x: PanelMetrics.cardPadding
                    y: PanelMetrics.cardPadding
                    width: parent.width - 2 * PanelMetrics.cardPadding
                    spacing: PanelMetrics.spacingM

                    RowLayout {
                        spacing: PanelMetrics.spacingM
                        Rectangle {
                            implicitWidth: tag.implicitWidth + 2 * PanelMetrics.spacingM
                            implicitHeight: PanelMetrics.spacingWindow
                            radius: height / 2
                            color: Theme.accentFill
                            PanelText {
                                id: tag
                                anchors.centerIn: parent
                                text: qsTr("Close opportunity")
                                textStyle: TextStyle.Tag
                                color: Theme.accent
                            }
                        }
                        PanelText {
                            text: qsTr("12:41")
                            textStyle: TextStyle.Caption
                            color: Theme.quaternaryInk
                        }
                    }
                    PanelText {
                        Layout.fillWidth: true
                        text: qsTr("“It sounds like timing is the only open question. Should we lock in a start date this week?”")
                        textStyle: TextStyle.Body
                        weight: CadroWeight.Medium
                        lineHeightMultiple: PanelMetrics.readingLineHeight
                        wrapMode: Text.Wrap
                    }
                    PanelText {
                        Layout.fillWidth: true
                        text: qsTr("They confirmed budget and asked about onboarding time.")
                        textStyle: TextStyle.Caption
                        color: Theme.quaternaryInk
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
