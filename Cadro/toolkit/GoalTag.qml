import QtQuick
import Cadro.Toolkit

// A small read-only capsule label; longer text is cut short on one line.
Rectangle {
    id: root

    property string text

    implicitWidth: label.implicitWidth + 2 * 7
    implicitHeight: 18
    radius: height / 2
    color: Theme.hoverFill

    PanelText {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        x: 7
        width: Math.min(implicitWidth, root.width - 2 * 7)
        text: root.text
        textStyle: TextStyle.Tag
        color: Theme.secondaryInk
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
