import QtQuick
import Cadro.Toolkit

// A one-line text of the bar: medium 13, ink 0.75, never wrapping, 4 of leading padding.
Item {
    id: root

    property alias text: label.text

    implicitWidth: label.implicitWidth + PanelMetrics.spacingXs
    implicitHeight: label.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    PanelText {
        id: label
        x: PanelMetrics.spacingXs
        width: Math.max(0, root.width - PanelMetrics.spacingXs)
        anchors.verticalCenter: parent.verticalCenter
        textStyle: TextStyle.Body
        weight: CadroWeight.Medium
        color: Theme.secondaryInk
        maximumLineCount: 1
        elide: Text.ElideRight
    }
}
