import QtQuick
import Cadro.Toolkit

// A bulleted list of texts, in their order. Rows go by position, so the same text twice
// is two rows; a long item wraps with its bullet beside its first line. An empty list
// takes no space.
Column {
    id: root

    property var items: []
    // The bullet's dot, this list's own.
    readonly property real dotSize: 4

    spacing: PanelMetrics.spacingS

    Repeater {
        model: root.items.length

        Item {
            id: row

            required property int index

            width: root.width
            implicitHeight: label.implicitHeight

            Rectangle {
                // Centred on the first line, a little above its middle.
                y: (label.lineCount > 0 ? label.height / label.lineCount : label.implicitHeight) / 2 - height / 2
                   - PanelMetrics.spacingHair
                width: root.dotSize
                height: root.dotSize
                radius: root.dotSize / 2
                color: Theme.accent
            }
            PanelText {
                id: label
                x: root.dotSize + PanelMetrics.spacingM
                width: row.width - x
                text: root.items[row.index]
                textStyle: TextStyle.Body
                lineHeightMultiple: PanelMetrics.readingLineHeight
                color: Theme.secondaryInk
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
