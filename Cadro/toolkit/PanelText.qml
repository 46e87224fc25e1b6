import QtQuick
import Cadro.Toolkit

// Text in the panel text style: the panel font at `size` (scaled by PanelMetrics),
// `weight`, optional `lineHeightMultiple` and `tracking`. Always plain text: nothing a
// server or a user wrote is ever read as markup.
Text {
    id: root

    property real size: 13
    property int weight: CadroWeight.Regular
    // A multiple of the size; NaN for no extra line spacing.
    property real lineHeightMultiple: NaN
    property real tracking: 0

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
