import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit

// A settings row's heading with its description under it.
ColumnLayout {
    id: root

    property string title
    property string detail

    spacing: PanelMetrics.spacingHair

    PanelText {
        Layout.fillWidth: true
        text: root.title
        textStyle: TextStyle.Body
        weight: CadroWeight.Semibold
        wrapMode: Text.Wrap
    }
    PanelText {
        Layout.fillWidth: true
        visible: root.detail.length > 0
        text: root.detail
        textStyle: TextStyle.Footnote
        color: Theme.tertiaryInk
        wrapMode: Text.Wrap
    }
}
