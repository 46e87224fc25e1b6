import QtQuick
import Cadro.Toolkit

// Key caps followed by what they do ("Esc close"). Takes no space at all when the
// metrics turn key hints off.
Row {
    id: root

    property var keys: []
    property string label

    visible: PanelMetrics.showsKeyHints
    spacing: PanelMetrics.spacingXs

    Repeater {
        model: root.keys
        KeyCap {
            required property string modelData
            anchors.verticalCenter: parent.verticalCenter
            label: modelData
        }
    }
    PanelText {
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        textStyle: TextStyle.Footnote
        color: Theme.quaternaryInk
    }
}
