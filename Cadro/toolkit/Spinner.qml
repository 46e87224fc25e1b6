import QtQuick
import Cadro.Toolkit

// The small indeterminate progress indicator: eight bars fading around a circle. The wheel
// is built only while the spinner shows: lists and buttons hold many hidden spinners, one
// per row or control that may wait, and nearly none of them ever spin.
Item {
    id: root

    property real size: 16
    property color color: Theme.secondaryInk

    implicitWidth: size
    implicitHeight: size

    Loader {
        anchors.centerIn: parent
        active: root.visible
        sourceComponent: Item {
            id: wheel
            width: root.size
            height: root.size

            Repeater {
                model: 8
                Rectangle {
                    required property int index
                    x: (wheel.width - width) / 2
                    y: 0
                    width: Math.max(1.5, root.size * 0.12)
                    height: root.size * 0.3
                    radius: width / 2
                    color: root.color
                    opacity: 0.25 + 0.75 * (index / 7)
                    transform: Rotation {
                        origin.x: width / 2
                        origin.y: wheel.height / 2
                        angle: index * 45
                    }
                }
            }

            RotationAnimation on rotation {
                from: 0
                to: 360
                duration: 800
                loops: Animation.Infinite
                running: root.visible
            }
        }
    }
}
