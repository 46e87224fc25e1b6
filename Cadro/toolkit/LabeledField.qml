import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit

// A caption above an input control.
ColumnLayout {
    id: root

    property string label
    default property alias content: holder.data

    spacing: PanelMetrics.spacingS

    PanelText {
        Layout.fillWidth: true
        text: root.label
        textStyle: TextStyle.Footnote
        weight: CadroWeight.Medium
        color: Theme.tertiaryInk
        wrapMode: Text.Wrap
    }
    ColumnLayout {
        id: holder
        Layout.fillWidth: true
        spacing: 0
    }
}
