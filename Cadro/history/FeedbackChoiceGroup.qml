import QtQuick
import Cadro.Toolkit

// One question of the call feedback card with a chip per option, in order. `chosen` is
// the chosen option's id (undefined for none); pressing a chip reports its id, and the
// model decides whether that chooses it or takes it back.
Column {
    id: root

    property string question
    property var options: []
    property var chosen

    signal picked(string id)

    spacing: PanelMetrics.spacingM

    PanelText {
        text: root.question
        textStyle: TextStyle.Footnote
        weight: CadroWeight.Medium
        color: Theme.tertiaryInk
    }
    FlowLayout {
        width: root.width
        spacing: PanelMetrics.spacingS

        Repeater {
            model: root.options
            SetupChip {
                required property var modelData
                objectName: "chip-" + modelData.id
                label: modelData.label
                selected: root.chosen === modelData.id
                onClicked: root.picked(modelData.id)
            }
        }
    }
}
