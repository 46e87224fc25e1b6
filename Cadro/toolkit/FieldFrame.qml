import QtQuick
import Cadro.Toolkit

// The rounded look shared by text fields and text areas: a light fill and an edge that
// turns accent while the control has focus, moving with the quick spring.
Item {
    id: root

    property bool focused: false

    property real focusAmount: focused ? 1 : 0
    Behavior on focusAmount { NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }
    readonly property real clampedFocus: Math.max(0, Math.min(1, focusAmount))

    Rectangle {
        anchors.fill: parent
        radius: PanelMetrics.radiusL
        color: Theme.fill
    }
    Rectangle {
        objectName: "focusEdge"
        anchors.fill: parent
        radius: PanelMetrics.radiusL
        color: "transparent"
        border.width: 1 + 0.5 * root.clampedFocus
        border.color: Theme.mix(Theme.separator, Theme.accentOutline, root.clampedFocus)
    }
}
