import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Practice

// The scenario editor: its form (PracticeScenarioEditor) holds the texts, with the buyer's
// opening line, and does the checks and the save.
PracticeEditorView {
    id: page

    required property AppPanelModel model
    required property PracticeController practice
    required property appRoute route

    form: PracticeScenarioEditor {
        id: scenario
        practice: page.practice
        panel: page.model
        route: page.route
    }
    newTitle: qsTr("New scenario")
    editTitle: qsTr("Edit scenario")
    titlePlaceholder: qsTr("e.g. Pricing objection")
    descriptionPlaceholder: qsTr("One line about the situation")
    promptPlaceholder: qsTr("Who the buyer is, what they care about, how they push back")
    extraField: FieldGroup {
        title: qsTr("Buyer's opening line")
        AppField {
            Layout.fillWidth: true
            objectName: "openerField"
            placeholder: qsTr("e.g. Hi, I only have a minute. What is this about?")
            text: scenario.opener
            onTextChanged: scenario.opener = text
        }
    }
}
