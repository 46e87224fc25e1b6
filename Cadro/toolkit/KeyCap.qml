import QtQuick
import Cadro.Toolkit

// One keyboard key as a small rounded cap: square for one character, wider for more.
Rectangle {
    id: root

    property string label

    implicitWidth: Math.max(18, text.implicitWidth + 2 * 5)
    implicitHeight: Math.max(18, text.implicitHeight)
    radius: PanelMetrics.radiusS
    color: Theme.fill
    border.width: 1
    border.color: Theme.outline

    PanelText {
        id: text
        anchors.centerIn: parent
        text: root.label
        textStyle: TextStyle.Tag
        color: Theme.tertiaryInk
    }
}
