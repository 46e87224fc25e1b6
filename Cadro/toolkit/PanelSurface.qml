import QtQuick
import Cadro.Toolkit

// The floating surface behind the bar, the main panel and a few cards: a translucent
// paper-tinted fill (X11 has no blur behind windows), a hairline edge and a soft shadow,
// stronger in dark windows. `surfaceOpacity` weakens the fill and the shadow, never the
// hairline. An `opaque` surface (a popup over the panel's own text) has a solid fill.
// Content goes inside.
Item {
    id: root

    property real radius: PanelMetrics.radiusPanel
    property real surfaceOpacity: 1
    property bool opaque: false
    default property alias content: contentArea.data

    readonly property bool light: !Theme.dark
    // The material and its paper tint, flattened into one fill by eye.
    readonly property color fill: light ? Qt.rgba(0.975, 0.975, 0.98, opaque ? 1 : 0.94)
                                        : Qt.rgba(0.07, 0.07, 0.08, opaque ? 1 : 0.93)
    readonly property real shadowOpacity: (light ? 0.18 : 0.35) * surfaceOpacity
    // How far the shadow reaches past the shape, at most (below it): a window holding the
    // surface leaves this much room around it.
    readonly property real shadowReach: shadowDrop + shadowRings * shadowStep
    readonly property real shadowDrop: 4
    readonly property int shadowRings: 6
    readonly property real shadowStep: 2

    // Shadow: a few widening, fading outlines 4 below the shape stand in for a 12 blur.
    Repeater {
        model: root.shadowRings
        Rectangle {
            required property int index
            readonly property real spread: (index + 1) * root.shadowStep
            x: -spread
            y: root.shadowDrop - spread
            width: root.width + 2 * spread
            height: root.height + 2 * spread
            radius: root.radius + spread
            color: "transparent"
            border.width: root.shadowStep
            border.color: Qt.rgba(0, 0, 0, root.shadowOpacity * 0.3 * (1 - index / root.shadowRings))
        }
    }
    Rectangle {
        x: 0
        y: 4
        width: root.width
        height: root.height
        radius: root.radius
        color: Qt.rgba(0, 0, 0, root.shadowOpacity * 0.3)
    }

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.fill
        opacity: root.surfaceOpacity
    }

    Item {
        id: contentArea
        anchors.fill: parent
    }

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: "transparent"
        border.width: 1
        border.color: Theme.separator
    }
}
