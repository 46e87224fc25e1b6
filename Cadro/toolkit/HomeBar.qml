import QtQuick
import Cadro.Toolkit

// A thin progress bar: `fraction` (clamped to 0..1; not a number counts as 0) of the
// track filled with the accent at `fillOpacity`. The fill moves with the gentle spring.
Item {
    id: root

    property real fraction: 0
    property real fillOpacity: 1

    readonly property real clampedFraction: isNaN(fraction) ? 0 : Math.max(0, Math.min(1, fraction))
    property real shownFraction: clampedFraction
    Behavior on shownFraction { NumberAnimation { duration: Theme.gentleSpring.duration; easing: Theme.gentleSpring.easing } }

    implicitHeight: 6
    implicitWidth: 120

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.separator
    }
    Rectangle {
        objectName: "fill"
        height: parent.height
        width: parent.width * Math.max(0, root.shownFraction)
        radius: height / 2
        color: Theme.faded(Theme.accent, root.fillOpacity)
        visible: width > 0 && root.fillOpacity > 0
    }
}
