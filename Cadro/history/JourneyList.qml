import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit

// One list of the journey card under its tinted symbol and title.
ColumnLayout {
    id: root

    property string symbol
    property string title
    property color tint
    property var items: []

    spacing: PanelMetrics.spacingS

    Row {
        spacing: PanelMetrics.spacingXs
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            size: PanelMetrics.inlineSymbolSize
            color: root.tint
        }
        PanelText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            textStyle: TextStyle.Footnote
            weight: CadroWeight.Semibold
            color: root.tint
        }
    }
    BulletList {
        Layout.fillWidth: true
        items: root.items
    }
}
