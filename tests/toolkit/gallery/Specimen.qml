import QtQuick
import Cadro.Toolkit

// One component in one state on a gallery sheet. The snapshot tool checks the area of
// this item (the caption sits above it, outside that area).
Item {
    id: root

    property string name
    property string interaction
    // What the pointer or focus goes to; the first content item unless a specimen names one.
    property Item target: holder.children.length > 0 ? holder.children[0] : null
    property bool expectChange: true
    // Where the pointer goes for hover and press, as fractions of the target's size.
    property point spot: Qt.point(0.5, 0.5)
    property real cellWidth: 0
    default property alias content: holder.data

    objectName: "specimen:" + name
    // At least as wide as the caption, so that captions in a row never run into each other.
    width: Math.max(cellWidth > 0 ? cellWidth : holder.childrenRect.width, caption.implicitWidth)
    height: holder.childrenRect.height

    PanelText {
        id: caption
        y: -16
        text: root.name
        size: 10
        color: Theme.faded(Theme.ink, 0.45)
    }
    Item {
        id: holder
        width: root.width
    }
}
