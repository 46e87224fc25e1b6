import QtQuick
import Cadro.Panel
import Cadro.Toolkit

// A capsule with a meeting's mode ("Sales", "Cold call"). It has no action.
Rectangle {
    id: root

    // A mode id: "sales", "coldcalling", ...
    property string mode

    implicitWidth: label.implicitWidth + 2 * PanelMetrics.spacingM
    implicitHeight: 20
    radius: height / 2
    color: Theme.separator
    Accessible.role: Accessible.StaticText
    Accessible.name: label.text

    PanelText {
        id: label
        anchors.centerIn: parent
        text: SessionText.modeLabel(root.mode)
        textStyle: TextStyle.Caption
        weight: CadroWeight.Semibold
        color: Theme.secondaryInk
    }
}
