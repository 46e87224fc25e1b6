import QtQuick
import Cadro.Toolkit

// The capsule tab strip of the session modes. `modes` is the list of modes (each with
// `title` and `id`) from the user's feature, the toolkit knowing none; `selection` is a
// mode id; a tap reports the tab's id through `select` (also for the selected tab).
Rectangle {
    id: root

    property string selection

    signal select(string id)

    required property var modes

    implicitWidth: tabs.implicitWidth + 2 * PanelMetrics.spacingHair
    implicitHeight: tabs.implicitHeight + 2 * PanelMetrics.spacingHair
    radius: height / 2
    color: Theme.fill

    Row {
        id: tabs
        x: PanelMetrics.spacingHair
        y: PanelMetrics.spacingHair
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
                    textStyle: TextStyle.Control
                    weight: tab.selected ? CadroWeight.Semibold : CadroWeight.Medium
                    color: Theme.brightened(tab.selected ? Theme.ink : Theme.tertiaryInk, tab.pressBrightness)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    radius: height / 2
                    color: Theme.faded(Theme.selectedFill, Math.max(0, Math.min(1, tab.selectedAmount)))
                }
            }
        }
    }
}
