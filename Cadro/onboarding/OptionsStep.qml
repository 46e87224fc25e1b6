import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Onboarding

// A choice question: numbered tiles in two columns, row by row. A role is chosen with one
// click (or its digit) and the flow moves on by itself; the multiple-choice questions count
// the choices and continue once there is one.
PanelStep {
    id: page

    required property OnboardingModel model
    required property string title
    required property OnboardingChoices choices
    // The answers' list of a multiple-choice question; none for the role.
    property bool multi: false
    property int list: OnboardingModel.SellWhat

    // The number of entries of the answers' list; 0 for the role.
    property int selectedCount: 0

    function select(value) {
        if (page.multi)
            page.model.toggleOption(value, page.list)
        else
            page.model.chooseRole(value)
    }

    Staggered {
        index: 0
        DeskTitle {
            width: parent.width
            text: page.title
        }
    }

    GridLayout {
        objectName: "optionGrid"
        Layout.fillWidth: true
        Layout.topMargin: PanelMetrics.spacingXl + PanelMetrics.spacingS
        columns: 2
        columnSpacing: PanelMetrics.spacingM
        rowSpacing: PanelMetrics.spacingM

        Repeater {
            model: page.choices

            Item {
                id: cell
                required property int index
                required property int number
                required property string value
                required property string label
                required property bool selected

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.minimumWidth: PanelMetrics.spacingL
                implicitHeight: appear.implicitHeight

                Staggered {
                    id: appear
                    width: parent.width
                    index: cell.index + 1

                    OptionTile {
                        objectName: "optionTile" + cell.number
                        width: parent.width
                        number: cell.number
                        label: cell.label
                        selected: cell.selected
                        multi: page.multi
                        onClicked: page.select(cell.value)
                    }
                }
            }
        }
    }

    footer: [
        RowLayout {
            visible: !page.multi
            Layout.fillWidth: true
            spacing: PanelMetrics.spacingS

            PanelText {
                text: qsTr("Click or press")
                textStyle: TextStyle.Footnote
                color: Theme.quaternaryInk
            }
            KeyCap { label: "1" }
            PanelText {
                text: qsTr("–")
                textStyle: TextStyle.Footnote
                color: Theme.quaternaryInk
            }
            KeyCap { label: String(page.choices.rowCount()) }
        },
        RowLayout {
            visible: page.multi
            Layout.fillWidth: true
            spacing: PanelMetrics.spacingL

            PanelText {
                objectName: "selectedCount"
                Layout.fillWidth: true
                text: qsTr("%1 selected").arg(page.selectedCount)
                textStyle: TextStyle.Footnote
                color: Theme.quaternaryInk
            }
            KeyHint { keys: ["Esc"]; label: "back" }
            ContinueFooter {
                Layout.fillWidth: false
                enabled: page.selectedCount > 0
                onClicked: page.model.advance()
            }
        }
    ]
}
