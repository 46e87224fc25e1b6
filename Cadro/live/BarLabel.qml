import QtQuick
import Cadro.Toolkit

// A one-line text of the bar: medium 13, ink 0.75, never wrapping, 4 of leading padding.
Item {
    id: root

    property alias text: label.text

    implicitWidth: label.implicitWidth + 4
    implicitHeight: label.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    PanelText {
        id: label
        x: 4
        width: Math.max(0, root.width - 4)
        anchors.verticalCenter: parent.verticalCenter
        size: 13
        weight: CadroWeight.Medium
        color: Theme.faded(Theme.ink, 0.75)
        maximumLineCount: 1
        elide: Text.ElideRight
    }
}
