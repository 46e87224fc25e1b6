import QtQuick
import Cadro.Toolkit

// Wraps one item of a list so that it fades and rises 10 into place when it first
// appears, `index` × 0.04 s + `base` s after that. With reduce motion it only fades.
Item {
    id: root

    property int index: 0
    property real base: 0
    property bool reduceMotion: Theme.reduceMotion
    readonly property bool shown: progress > 0 || appear.running
    default property alias content: holder.data

    property real progress: 0

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
        opacity: root.progress
        transform: Translate { y: root.reduceMotion ? 0 : 10 * (1 - root.progress) }
    }

    SequentialAnimation {
        id: appear
        PauseAnimation { duration: Math.max(0, (root.index * 0.04 + root.base) * 1000) }
        NumberAnimation {
            target: root
            property: "progress"
            to: 1
            duration: Theme.appearSpring.duration
            easing: Theme.appearSpring.easing
        }
    }

    Component.onCompleted: appear.start()
}
