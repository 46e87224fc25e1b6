import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Practice

// The page of a practice editor, scenario and personality alike: the form (a
// PracticeEditor, made by the page that uses this view) holds the texts and does the
// checks, the save and any delete; this view shows it. What the two editors differ in
// comes in as inputs: their texts, a field of one form's own, and whether it deletes.
AppPage {
    id: root

    required property PracticeEditor form
    required property string newTitle
    required property string editTitle
    required property string titlePlaceholder
    required property string descriptionPlaceholder
    required property string promptPlaceholder
    // A field of the form's own, shown between the description and the prompt.
    property Component extraField: null
    // Whether the page offers "Delete" for what exists; it then handles removeClicked.
    property bool removable: false

    signal removeClicked()

    Component.onCompleted: form.prefill()

    ColumnLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingXl

        DeskTitle {
            objectName: "pageTitle"
            Layout.fillWidth: true
            text: root.form.isNew ? root.newTitle : root.editTitle
        }
        FieldGroup {
            Layout.fillWidth: true
            title: qsTr("Title")
            AppField {
                Layout.fillWidth: true
                objectName: "titleField"
                placeholder: root.titlePlaceholder
                text: root.form.title
                onTextChanged: root.form.title = text
            }
        }
        FieldGroup {
            Layout.fillWidth: true
            title: qsTr("Description")
            AppField {
                Layout.fillWidth: true
                objectName: "descriptionField"
                placeholder: root.descriptionPlaceholder
                text: root.form.description
                onTextChanged: root.form.description = text
            }
        }
        Loader {
            Layout.fillWidth: true
            visible: active
            active: root.extraField !== null
            sourceComponent: root.extraField
        }
        FieldGroup {
            Layout.fillWidth: true
            title: qsTr("Prompt")
            AppTextArea {
                Layout.fillWidth: true
                objectName: "promptField"
                placeholder: root.promptPlaceholder
                text: root.form.prompt
                onTextChanged: root.form.prompt = text
            }
        }
        PracticeEditorError {
            objectName: "errorLine"
            Layout.fillWidth: true
            visible: root.form.hasError
            text: root.form.error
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
            visible: root.removable && !root.form.isNew
            kind: DeskButton.Secondary
            title: qsTr("Delete")
            enabled: !root.form.saving
            onClicked: root.removeClicked()
        },
        DeskButton {
            objectName: "saveButton"
            title: root.form.saving ? qsTr("Saving\u2026") : qsTr("Save")
            enabled: !root.form.saving
            onClicked: root.form.save()
        }
    ]
}
