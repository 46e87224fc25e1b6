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
        size: 12
        weight: CadroWeight.Medium
        color: Theme.faded(Theme.ink, 0.55)
        wrapMode: Text.Wrap
    }
    ColumnLayout {
        id: holder
        Layout.fillWidth: true
        spacing: 0
    }
}
