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
        size: 11
        weight: CadroWeight.Bold
        tracking: 0.6
        color: Theme.faded(Theme.ink, 0.5)
        elide: Text.ElideRight
    }
    PanelText {
        visible: root.trailing.length > 0
        text: root.trailing
        size: 11
        weight: CadroWeight.Medium
        color: Theme.faded(Theme.ink, 0.4)
    }
}
