import QtQuick
import Cadro.Toolkit

// The accent ring that keeps swelling out of the bar's edge while the coach mark shows:
// a 2-wide capsule outline over the bounds it is given, from scale 1 at opacity 0.9 to
// scale 1.06 fully faded, in 1.4 s with an ease-out, over and over for as long as it
// exists. It takes no clicks and is hidden from accessibility.
Item {
    id: root

    // How strongly the ring shows as it leaves the edge.
    readonly property real startOpacity: 0.9
    // The ring's stroke.
    readonly property real ringWidth: 2

    Accessible.ignored: true

    Rectangle {
        id: ring
        anchors.fill: parent
        radius: height / 2
        color: "transparent"
        border.width: root.ringWidth
        border.color: Theme.accent
        opacity: root.startOpacity
        antialiasing: true
    }

    ParallelAnimation {
        running: root.visible
        loops: Animation.Infinite
        NumberAnimation {
            target: ring; property: "scale"
            from: 1; to: 1.06; duration: Theme.swell.duration; easing: Theme.swell.easing
        }
        NumberAnimation {
            target: ring; property: "opacity"
            from: root.startOpacity; to: 0; duration: Theme.swell.duration; easing: Theme.swell.easing
        }
    }
}
