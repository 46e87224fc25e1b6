import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit

// The line under an editor's form: what stopped the save, in the warning colour.
RowLayout {
    id: root

    property string text

    spacing: PanelMetrics.spacingS

    Symbol {
        Layout.alignment: Qt.AlignTop
        name: "exclamationmark.triangle.fill"
        size: PanelMetrics.inlineSymbolSize
        color: Theme.warning
    }
    PanelText {
        objectName: "errorText"
        Layout.fillWidth: true
        text: root.text
        textStyle: TextStyle.Caption
        color: Theme.warning
        wrapMode: Text.Wrap
        Accessible.name: text
    }
}
