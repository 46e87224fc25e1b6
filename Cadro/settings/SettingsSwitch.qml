import QtQuick
import Cadro.Toolkit

// A switch showing `on`; a click reports the other value through `toggled`, and the owner
// stores it and passes it back. `title` is its accessible name.
Pressable {
    id: control

    property bool on: false
    property string title

    signal toggled(bool value)

    implicitWidth: 2 * PanelMetrics.fieldHeight * 0.5 + PanelMetrics.spacingXl
    implicitHeight: PanelMetrics.fieldHeight * 0.7
    Accessible.role: Accessible.CheckBox
    Accessible.name: title
    checkable: true
    isOn: on
    onClicked: toggled(!on)

    property real onAmount: on ? 1 : 0
    Behavior on onAmount { NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }

    background: Rectangle {
        radius: height / 2
        color: Theme.mix(Theme.fill, Theme.accent, control.onAmount)
        border.width: PanelMetrics.hairline
        border.color: Theme.outline
        Rectangle {
            readonly property real inset: PanelMetrics.spacingHair
            x: inset + (parent.width - width - 2 * inset) * control.onAmount
            y: inset
            width: parent.height - 2 * inset
            height: width
            radius: width / 2
            color: Theme.paper
        }
    }
}
