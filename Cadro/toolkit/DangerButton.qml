import QtQuick
import Cadro.Toolkit

// The red button of destructive actions. No confirmation of its own: the caller asks
// first, and disables it while its work runs.
Pressable {
    id: control

    property string title

    property real hoverAmount: enabled && hovered ? 1 : 0
    Behavior on hoverAmount { NumberAnimation { duration: Theme.hoverFade.duration; easing: Theme.hoverFade.easing } }

    pressScale: 0.96
    implicitHeight: PanelMetrics.controlHeight
    implicitWidth: label.implicitWidth + 2 * 14
    Accessible.name: title

    contentItem: PanelText {
        id: label
        text: control.title
        textStyle: TextStyle.Body
        weight: CadroWeight.Semibold
        color: Theme.brightened(Theme.faded(Theme.danger, control.enabled ? 1 : 0.35), control.pressBrightness)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        radius: PanelMetrics.radiusL
        color: Theme.brightened(Theme.faded(Theme.danger, 0.10 + 0.08 * control.hoverAmount), control.pressBrightness)
        border.width: 1
        border.color: Theme.faded(Theme.danger, 0.3)
    }
}
