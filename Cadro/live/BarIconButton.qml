import QtQuick
import Cadro.Toolkit

// The square symbol button of the live bar and its cards: a symbol in a 28 x 28 square
// (the cards use 24), no background, accent while `active`, ink 0.7 otherwise; shrinks
// to 0.88 while pressed. `help` is the tooltip, shown unchanged.
Pressable {
    id: control

    property string systemName
    property string help
    property bool active: false
    property real symbolSize: PanelMetrics.smallSymbolSize
    property color tint: active ? Theme.accent : Theme.secondaryInk
    property real side: PanelMetrics.barControlHeight

    pressScale: pressTiny
    implicitWidth: side
    implicitHeight: side
    Accessible.role: Accessible.Button
    Accessible.name: help

    contentItem: Item {
        Symbol {
            anchors.centerIn: parent
            name: control.systemName
            size: control.symbolSize
            color: Theme.brightened(control.tint, control.pressBrightness)
        }
    }
    background: Item {}

    PanelToolTip {
        visible: control.hovered && control.help.length > 0
        text: control.help
    }
}
