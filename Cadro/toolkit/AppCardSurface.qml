import QtQuick
import Cadro.Toolkit

// A card's rounded tinted background and hairline. The card tracks its own hover and
// passes it in; the surface adds no inset, clip or shadow.
Rectangle {
    property bool hovering: false

    radius: PanelMetrics.radiusXxl
    color: hovering ? Theme.hoverFill : Theme.fill
    border.width: 1
    border.color: Theme.separator
}
