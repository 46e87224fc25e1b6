import QtQuick
import Cadro.Toolkit

// The capsule tab strip of the two session modes. `selection` is a mode id; a tap
// reports the tab's id through `select` (also for the selected tab).
Rectangle {
    id: root

    property string selection

    signal select(string id)

    readonly property var modes: [
        { title: qsTr("Sales"), id: "sales" },
        { title: qsTr("Cold call"), id: "coldcalling" }
    ]

    implicitWidth: tabs.implicitWidth + 4
    implicitHeight: tabs.implicitHeight + 4
    radius: height / 2
    color: Theme.faded(Theme.ink, 0.05)

    Row {
        id: tabs
        x: 2
        y: 2
        spacing: PanelMetrics.spacingHair
        Repeater {
            model: root.modes
            Pressable {
                id: tab
                required property var modelData
                readonly property bool selected: modelData.id === root.selection
                property real selectedAmount: selected ? 1 : 0
                Behavior on selectedAmount { NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }

                objectName: "mode-" + modelData.id
                implicitWidth: label.implicitWidth + 2 * PanelMetrics.tabPadding
                implicitHeight: PanelMetrics.tabHeight
                pressScale: 0.96
                Accessible.name: modelData.title
                Accessible.selected: selected
                onClicked: root.select(modelData.id)

                contentItem: PanelText {
                    id: label
                    text: tab.modelData.title
                    size: 12.5
                    weight: tab.selected ? CadroWeight.Semibold : CadroWeight.Medium
                    color: Theme.brightened(tab.selected ? Theme.ink : Theme.faded(Theme.ink, 0.6), tab.pressBrightness)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    radius: height / 2
                    color: Theme.faded(Theme.ink, 0.14 * Math.max(0, Math.min(1, tab.selectedAmount)))
                }
            }
        }
    }
}
