import QtQuick
import Cadro.Toolkit

// A section offered as a bar shortcut: a capsule with the section's symbol (a checkmark
// when selected) and title, in accent while selected.
Pressable {
    id: chip

    property string title
    property string symbol
    property bool selected: false

    pressScale: pressButton
    implicitHeight: PanelMetrics.controlHeight
    implicitWidth: label.implicitWidth + 2 * PanelMetrics.spacingXl
    Accessible.name: title
    checkable: true
    isOn: selected

    contentItem: Row {
        id: label
        spacing: PanelMetrics.spacingS
        leftPadding: PanelMetrics.spacingXl
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.selected ? "checkmark" : chip.symbol
            size: Theme.styleSize(TextStyle.Caption)
            color: chip.selected ? Theme.ink : Theme.secondaryInk
        }
        PanelText {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.title
            textStyle: TextStyle.Control
            weight: chip.selected ? CadroWeight.Semibold : CadroWeight.Medium
            color: chip.selected ? Theme.ink : Theme.secondaryInk
        }
    }

    background: Rectangle {
        radius: height / 2
        color: chip.selected ? Theme.accentFill : Theme.fill
        border.width: PanelMetrics.hairline
        border.color: chip.selected ? Theme.accentOutline : Theme.outline
    }
}
