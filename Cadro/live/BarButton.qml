import QtQuick
import Cadro.Toolkit

// The capsule text button of the bar: prominent (accent fill, paper text, brightened by
// 0.06 on hover) or plain (ink 0.08 fill, 0.14 on hover); 28 high, 12 of padding, shrinks
// to 0.95 while pressed.
Pressable {
    id: control

    property string title
    property bool prominent: false

    property real hoverAmount: hovered ? 1 : 0
    Behavior on hoverAmount { NumberAnimation { duration: Theme.hoverFade.duration; easing: Theme.hoverFade.easing } }

    pressScale: pressBar
    implicitHeight: PanelMetrics.barControlHeight
    implicitWidth: label.implicitWidth + 2 * PanelMetrics.spacingXl
    Accessible.role: Accessible.Button
    Accessible.name: title

    contentItem: Item {
        PanelText {
            id: label
            anchors.centerIn: parent
            text: control.title
            textStyle: TextStyle.Footnote
            weight: CadroWeight.Semibold
            maximumLineCount: 1
            color: Theme.brightened(control.prominent ? Theme.paper : Theme.ink, control.pressBrightness)
        }
    }
    background: Rectangle {
        radius: height / 2
        color: control.prominent
               ? Theme.brightened(Theme.accent, 0.06 * control.hoverAmount)
               : Theme.mix(Theme.hoverFill, Theme.selectedFill, control.hoverAmount)
        border.width: PanelMetrics.hairline
        border.color: Theme.outline
    }
}
