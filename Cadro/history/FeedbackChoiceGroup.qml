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
        Accessible.role: Accessible.StaticText
        Accessible.name: text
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
                // One answer of the question: read as a choice among the others.
                accessibleRole: Accessible.RadioButton
                onClicked: root.picked(modelData.id)
            }
        }
    }
}
