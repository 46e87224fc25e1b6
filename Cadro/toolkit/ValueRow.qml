import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit

// A read-only row: the label at the leading edge, its value at the trailing edge. A long
// value wraps onto lines aligned to the trailing edge, at least 12 from the label.
RowLayout {
    id: root

    property string label
    property string value

    spacing: PanelMetrics.spacingXl

    PanelText {
        Layout.alignment: Qt.AlignTop
        text: root.label
        textStyle: TextStyle.Body
        color: Theme.tertiaryInk
    }
    PanelText {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        text: root.value
        textStyle: TextStyle.Body
        weight: CadroWeight.Medium
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
    }
}
