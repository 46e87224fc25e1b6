import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.Practice

// The personality editor: its form (PracticePersonalityEditor) holds the texts and does the
// checks, the save and the delete; the page shows it.
AppPage {
    id: root

    required property panelPage page
    required property AppPanelModel model
    required property DesktopController controller

    readonly property PracticePersonalityEditor form: form

    PracticePersonalityEditor {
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
            text: form.isNew ? qsTr("New personality") : qsTr("Edit personality")
        }
        FieldGroup {
            Layout.fillWidth: true
            title: qsTr("Title")
            AppField {
                Layout.fillWidth: true
                objectName: "titleField"
                placeholder: qsTr("e.g. Busy CFO")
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
                placeholder: qsTr("How this buyer comes across")
                text: form.description
                onTextChanged: form.description = text
            }
        }
        FieldGroup {
            Layout.fillWidth: true
            title: qsTr("Prompt")
            AppTextArea {
                Layout.fillWidth: true
                objectName: "promptField"
                placeholder: qsTr("How the buyer talks and reacts")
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
            objectName: "deleteButton"
            visible: !form.isNew
            kind: DeskButton.Secondary
            title: qsTr("Delete")
            enabled: !form.saving
            onClicked: form.remove()
        },
        DeskButton {
            objectName: "saveButton"
            title: form.saving ? qsTr("Saving\u2026") : qsTr("Save")
            enabled: !form.saving
            onClicked: form.save()
        }
    ]
}
