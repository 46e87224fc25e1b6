import QtQuick
import Cadro.Toolkit

// A small segmented picker: `options` is a list of { id, title }; the segment whose id
// equals `selection` is selected. A click reports the id through `select`, also for the
// selected segment; the owner stores it and passes it back.
Item {
    id: root

    property var options: []
    property string selection

    signal select(string id)

    readonly property int count: options.length
    readonly property real segmentWidth: count > 0 ? (width - 4 - 2 * (count - 1)) / count : 0

    implicitHeight: PanelMetrics.tabHeight + 4
    implicitWidth: {
        let widest = 0
        for (let i = 0; i < repeater.count; ++i)
            widest = Math.max(widest, repeater.itemAt(i) ? repeater.itemAt(i).labelWidth : 0)
        return count * (widest + 24) + 2 * Math.max(0, count - 1) + 4
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.fill
    }

    Row {
        x: PanelMetrics.spacingHair
        y: PanelMetrics.spacingHair
        spacing: PanelMetrics.spacingHair
        Repeater {
            id: repeater
            model: root.options
            Pressable {
                id: segment
                required property var modelData
                readonly property bool selected: modelData.id === root.selection
                readonly property real labelWidth: label.implicitWidth
                property real selectedAmount: selected ? 1 : 0
                Behavior on selectedAmount { NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }

                objectName: "segment-" + modelData.id
                width: root.segmentWidth
                height: PanelMetrics.tabHeight
                pressScale: 0.97
                Accessible.name: modelData.title
                Accessible.selected: selected
                onClicked: root.select(modelData.id)

                contentItem: PanelText {
                    id: label
                    text: segment.modelData.title
                    textStyle: TextStyle.Control
                    weight: segment.selected ? CadroWeight.Semibold : CadroWeight.Medium
                    color: Theme.brightened(segment.selected ? Theme.ink : Theme.tertiaryInk, segment.pressBrightness)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
                background: Rectangle {
                    radius: height / 2
                    color: Theme.faded(Theme.selectedFill, Math.max(0, Math.min(1, segment.selectedAmount)))
                }
            }
        }
    }
}
