import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.Practice

// The scenario editor: its form (PracticeScenarioEditor) holds the texts, with the buyer's
// opening line, and does the checks and the save.
PracticeEditorView {
    id: root

    required property panelPage page
    required property AppPanelModel model
    required property DesktopController controller

    form: PracticeScenarioEditor {
        id: scenario
        practice: root.controller.practice
        panel: root.model
        route: root.page.route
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
