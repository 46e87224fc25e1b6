import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit

// The small capitalised heading above a group of cards, with an optional note at the
// far end of the row (kept in its own case).
RowLayout {
    id: root

    property string text
    property string trailing

    spacing: PanelMetrics.spacingM

    PanelText {
        Layout.fillWidth: true
        text: root.text.toUpperCase()
        textStyle: TextStyle.Heading
        color: Theme.quaternaryInk
        elide: Text.ElideRight
        // Read as written, not spelled out in capitals.
        Accessible.role: Accessible.Heading
        Accessible.name: root.text
    }
    PanelText {
        visible: root.trailing.length > 0
        text: root.trailing
        textStyle: TextStyle.Caption
        weight: CadroWeight.Medium
        color: Theme.faintInk
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
