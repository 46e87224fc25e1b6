import QtQuick
import Cadro.Toolkit

// The standard text button of the panels: Primary (accent fill), Secondary (light tint
// and hairline) or Link (bare accent text). Every kind looks disabled when it is (Primary
// loses its fill, the others' text fades to faint ink), still follows the pointer while
// disabled and ignores clicks.
Pressable {
    id: control

    enum Kind { Primary, Secondary, Link }

    property string title
    property int kind: DeskButton.Primary

    // Hover is tracked apart from the button, so it also follows a disabled one.
    readonly property bool hovering: hover.hovered
    readonly property bool boxed: kind !== DeskButton.Link

    // 0..1, animated: hover fades in 0.12 s, enabling moves with the quick spring.
    property real hoverAmount: hovering ? 1 : 0
    property real enabledAmount: enabled ? 1 : 0
    Behavior on hoverAmount { NumberAnimation { duration: Theme.hoverFade.duration; easing: Theme.hoverFade.easing } }
    Behavior on enabledAmount { NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }

    readonly property color textColor: {
        if (kind === DeskButton.Link)
            return Theme.mix(Theme.faintInk, Theme.faded(Theme.accent, 1 - 0.2 * hoverAmount), enabledAmount)
        if (kind === DeskButton.Secondary)
            return Theme.mix(Theme.faintInk, Theme.secondaryInk, enabledAmount)
        return Theme.mix(Theme.faintInk, Theme.paper, enabledAmount)
    }
    readonly property color fillColor: {
        if (kind === DeskButton.Link)
            return "transparent"
        if (kind === DeskButton.Secondary)
            return Theme.mix(Theme.fill, Theme.hoverFill, hoverAmount)
        return Theme.mix(Theme.hoverFill, Theme.faded(Theme.accent, 1 - 0.12 * hoverAmount), enabledAmount)
    }

    pressScale: 0.96
    implicitHeight: PanelMetrics.controlHeight
    implicitWidth: label.implicitWidth + (boxed ? 2 * 14 : 0)
    Accessible.name: title

    HoverHandler { id: hover }

    contentItem: PanelText {
        id: label
        text: control.title
        textStyle: TextStyle.Body
        weight: control.kind === DeskButton.Link ? CadroWeight.Medium : CadroWeight.Semibold
        color: Theme.brightened(control.textColor, control.pressBrightness)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        radius: PanelMetrics.radiusL
        visible: control.boxed
        color: Theme.brightened(control.fillColor, control.pressBrightness)
        border.width: control.kind === DeskButton.Secondary ? 1 : 0
        border.color: Theme.separator
    }
}
