import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.Practice

// The scenario editor: its form (PracticeScenarioEditor) holds the texts and does the
// checks and the save; the page shows it.
AppPage {
    id: root

    required property panelPage page
    required property AppPanelModel model
    required property DesktopController controller

    readonly property PracticeScenarioEditor form: form

    PracticeScenarioEditor {
        id: form
        practice: root.controller.practice
        panel: root.model
        route: root.page.route
    }
    Component.onCompleted: form.prefill()

    ColumnLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingXl

        DeskTitle {
            objectName: "pageTitle"
            Layout.fillWidth: true
            text: form.isNew ? qsTr("New scenario") : qsTr("Edit scenario")
        }
        FieldGroup {
            Layout.fillWidth: true
            title: qsTr("Title")
            AppField {
                Layout.fillWidth: true
                objectName: "titleField"
                placeholder: qsTr("e.g. Pricing objection")
                text: form.title
                onTextChanged: form.title = text
            }
        }
        FieldGroup {
            Layout.fillWidth: true
            title: qsTr("Description")
            AppField {
                Layout.fillWidth: true
                objectName: "descriptionField"
                placeholder: qsTr("One line about the situation")
                text: form.description
                onTextChanged: form.description = text
            }
        }
        FieldGroup {
            Layout.fillWidth: true
            title: qsTr("Buyer's opening line")
            AppField {
                Layout.fillWidth: true
                objectName: "openerField"
                placeholder: qsTr("e.g. Hi, I only have a minute. What is this about?")
                text: form.opener
                onTextChanged: form.opener = text
            }
        }
        FieldGroup {
            Layout.fillWidth: true
            title: qsTr("Prompt")
            AppTextArea {
                Layout.fillWidth: true
                objectName: "promptField"
                placeholder: qsTr("Who the buyer is, what they care about, how they push back")
                text: form.prompt
                onTextChanged: form.prompt = text
            }
        }
        PracticeEditorError {
            objectName: "errorLine"
            Layout.fillWidth: true
            visible: form.hasError
            text: form.error
        }
    }

    footer: [
        KeyHint {
            Layout.fillWidth: true
            keys: ["Esc"]
            label: qsTr("back")
        },
        DeskButton {
            objectName: "saveButton"
            title: form.saving ? qsTr("Saving\u2026") : qsTr("Save")
            enabled: !form.saving
            onClicked: form.save()
        }
    ]
}
