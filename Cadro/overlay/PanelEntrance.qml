import QtQuick
import Cadro.Toolkit

// How a large panel comes on screen under the bar: from 0.97 of its size about its top
// centre, fading in and sliding down from 24 above its place, in the gentle spring. The
// panel goes inside.
Item {
    id: root

    opacity: entrance.progress
    transform: [
        Scale {
            origin.x: root.width / 2
            origin.y: 0
            xScale: 0.97 + 0.03 * entrance.progress
            yScale: xScale
        },
        Translate { y: -24 * (1 - entrance.progress) }
    ]

    QtObject {
        id: entrance
        property real progress: 0
        Behavior on progress {
            NumberAnimation { duration: Theme.gentleSpring.duration; easing: Theme.gentleSpring.easing }
        }
    }
    Component.onCompleted: entrance.progress = 1
}
