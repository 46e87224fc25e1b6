import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Onboarding

// The short interstitial before the account step: a percentage and a bar run to 100 %
// over 3.2 s while the items are ticked off in turn; 0.45 s after the run the flow moves
// on by itself (PersonalizingFinish). The frames run only until the run is over.
PanelStep {
    id: page

    required property OnboardingModel model
    readonly property var items: OnboardingCopy.pieces("personalizingItems")
    property real seconds: 0
    readonly property real progress: OnboardingFigures.personalizingProgress(seconds)
    readonly property int ticked: OnboardingFigures.personalizingTicked(progress, items.length)

    // A snapshot may hold the run at a given moment.
    property bool animates: true

    FrameAnimation {
        running: page.animates && page.visible && page.progress < 1
        onTriggered: page.seconds = elapsedTime
    }

    PersonalizingFinish { model: page.model }

    Staggered {
        index: 0
        DeskTitle {
            width: parent.width
            text: OnboardingCopy.text("personalizingTitle")
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Staggered {
        index: 1
        Layout.topMargin: PanelMetrics.spacingWide
        PanelText {
            objectName: "personalizingPercent"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: OnboardingFigures.personalizingPercent(page.progress)
            textStyle: TextStyle.Display
            color: Theme.accent
        }
    }
    Staggered {
        index: 2
        Layout.topMargin: PanelMetrics.spacingXl
        Rectangle {
            width: parent.width
            height: PanelMetrics.spacingS
            radius: height / 2
            color: Theme.hoverFill
            Rectangle {
                width: parent.width * page.progress
                height: parent.height
                radius: height / 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Theme.violet }
                    GradientStop { position: 1; color: Theme.accent }
                }
            }
        }
    }
    Staggered {
        index: 3
        Layout.topMargin: PanelMetrics.spacingWindow
        Column {
            width: parent.width
            spacing: PanelMetrics.spacingL
            Repeater {
                model: page.items
                Row {
                    id: row
                    required property int index
                    required property string modelData
                    readonly property bool done: index < page.ticked
                    spacing: PanelMetrics.spacingL
                    // A filled check once ticked, an empty ring before.
                    // The check springs in over the ring as the item is ticked.
                    Item {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.styleSize(TextStyle.Callout)
                        height: width
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: PanelMetrics.hairline
                            opacity: 1 - check.scale
                            radius: width / 2
                            color: "transparent"
                            border.width: PanelMetrics.hairline
                            border.color: Theme.outline
                        }
                        Symbol {
                            id: check
                            objectName: "tick"
                            anchors.centerIn: parent
                            name: "checkmark.circle.fill"
                            size: parent.width
                            color: Theme.accent
                            scale: row.done ? 1 : 0
                            visible: scale > 0
                            Behavior on scale {
                                NumberAnimation { duration: Theme.tickSpring.duration; easing: Theme.tickSpring.easing }
                            }
                        }
                    }
                    PanelText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.modelData
                        textStyle: TextStyle.Body
                        color: row.done ? Theme.ink : Theme.quaternaryInk
                        Behavior on color {
                            ColorAnimation { duration: Theme.tickSpring.duration; easing: Theme.tickSpring.easing }
                        }
                    }
                }
            }
        }
    }
}
