import QtQuick
import Cadro.Toolkit

// Wraps one item of a list so that it fades and rises 10 into place when it first
// appears, `index` × 0.04 s + `base` s after that. With reduce motion it only fades.
//
// It takes its implicit size from the item it wraps, never from the room it is given: the
// wrapped item usually fills the wrapper's width, so a size read back from the children
// would follow the width a layout sets and start the layout over, again and again.
Item {
    id: root

    property int index: 0
    property real base: 0
    property bool reduceMotion: Theme.reduceMotion
    readonly property bool shown: progress > 0 || appear.running
    default property alias content: holder.data

    property real progress: 0

    // The wrapped item. Its height, not its implicit height, gives the wrapper's: text that
    // wraps to the given width grows taller once, which a layout settles in one more pass.
    readonly property Item item: holder.children.length > 0 ? holder.children[0] : null
    implicitWidth: item ? item.implicitWidth : 0
    implicitHeight: item ? item.height : 0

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
