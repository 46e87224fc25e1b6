import QtQuick
import Cadro.Toolkit

// The small capsule with the background-opacity slider of the live panel: a half-filled
// circle and a short slider from 0.15 to 1.0. It shows `value` and reports each move
// through `moved`; the owner writes the desktop's suggestion opacity.
Rectangle {
    id: root

    // A short slider, this capsule's own: its length, and a height with room for the knob.
    readonly property real sliderLength: 72
    readonly property real sliderHeight: 16

    property real value: 1
    signal moved(real value)

    implicitWidth: row.implicitWidth + 2 * PanelMetrics.spacingL
    implicitHeight: PanelMetrics.pillHeight
    radius: height / 2
    color: Theme.hoverFill

    HoverHandler { id: hover }
    PanelToolTip { visible: hover.hovered; text: qsTr("Background opacity") }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: PanelMetrics.spacingS
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "circle.lefthalf.filled"
            size: PanelMetrics.smallSymbolSize
            color: Theme.tertiaryInk
        }
        Slider {
            objectName: "opacitySlider"
            anchors.verticalCenter: parent.verticalCenter
            width: root.sliderLength
            height: root.sliderHeight
            from: 0.15
            to: 1.0
            knobColor: Theme.knob
            value: root.value
            Accessible.name: qsTr("Background opacity")
            onMoved: root.moved(value)
            onValueChanged: if (!pressed && value !== root.value) root.moved(value)
        }
    }
}
