import QtQuick
import Cadro.Toolkit

// A suggestion's Helpful or Not helpful toggle: its symbol outlined, or filled in `tint`
// on a stronger tile once chosen; a disabled one left unchosen fades. It has no text; the
// tooltip names it.
Pressable {
    id: control

    property string help
    property string symbol
    property color tint
    property bool chosen: false

    pressScale: pressIcon
    implicitWidth: 30
    implicitHeight: 28
    Accessible.role: Accessible.Button
    Accessible.name: help
    checkable: true
    isOn: chosen

    PanelToolTip { text: control.help; visible: control.hovered }

    background: Rectangle {
        radius: PanelMetrics.radiusL
        color: control.chosen ? Theme.separator : Theme.fill
        Behavior on color { ColorAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }
    }
    contentItem: Item {
        Symbol {
            objectName: "symbol"
            anchors.centerIn: parent
            name: control.chosen ? control.symbol + ".fill" : control.symbol
            size: PanelMetrics.controlSymbolSize
            color: Theme.brightened(control.chosen ? control.tint : control.enabled ? Theme.tertiaryInk : Theme.faintInk,
                                    control.pressBrightness)
        }
    }
}
