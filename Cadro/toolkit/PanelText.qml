import QtQuick
import Cadro.Toolkit

// Text in the panel text style: a `textStyle` (TextStyle) gives the size, weight and
// tracking; `weight` may be raised for emphasis. The size is scaled by PanelMetrics; an
// optional `lineHeightMultiple` adds line spacing. Always plain text: nothing a server or
// a user wrote is ever read as markup.
Text {
    id: root

    property int textStyle: TextStyle.Body
    property real size: Theme.styleSize(textStyle)
    property int weight: Theme.styleWeight(textStyle)
    // A multiple of the size; NaN for no extra line spacing.
    property real lineHeightMultiple: NaN
    property real tracking: Theme.styleTracking(textStyle)

    readonly property real effectiveSize: PanelMetrics.textSize(size)
    readonly property real lineSpacing: Theme.lineSpacing(lineHeightMultiple, effectiveSize)

    textFormat: Text.PlainText
    color: Theme.ink
    font: Theme.panelFont(effectiveSize, weight, tracking)
    lineHeightMode: lineSpacing > 0 ? Text.FixedHeight : Text.ProportionalHeight
    lineHeight: lineSpacing > 0 ? metrics.height + lineSpacing : 1

    FontMetrics {
        id: metrics
        font: root.font
    }
}
