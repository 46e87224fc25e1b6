import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Practice

// The page of a practice editor, scenario and personality alike: the form (a
// PracticeEditor, made by the page that uses this view) holds the texts and does the
// checks, the save and any delete; this view shows it. What the two editors differ in
// comes in as inputs: their texts, a field of one form's own, and whether it deletes.
AppPage {
    id: page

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
            text: page.form.isNew ? page.newTitle : page.editTitle
        }
        FieldGroup {
            Layout.fillWidth: true
            title: qsTr("Title")
            AppField {
                Layout.fillWidth: true
                objectName: "titleField"
                placeholder: page.titlePlaceholder
                text: page.form.title
                onTextChanged: page.form.title = text
            }
        }
        FieldGroup {
            Layout.fillWidth: true
            title: qsTr("Description")
            AppField {
                Layout.fillWidth: true
                objectName: "descriptionField"
                placeholder: page.descriptionPlaceholder
                text: page.form.description
                onTextChanged: page.form.description = text
            }
        }
        Loader {
            Layout.fillWidth: true
            visible: active
            active: page.extraField !== null
            sourceComponent: page.extraField
        }
        FieldGroup {
            Layout.fillWidth: true
            title: qsTr("Prompt")
            AppTextArea {
                Layout.fillWidth: true
                objectName: "promptField"
                placeholder: page.promptPlaceholder
                text: page.form.prompt
                onTextChanged: page.form.prompt = text
            }
        }
        PracticeEditorError {
            objectName: "errorLine"
            Layout.fillWidth: true
            visible: page.form.hasError
            text: page.form.error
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
            visible: page.removable && !page.form.isNew
            kind: DeskButton.Secondary
            title: qsTr("Delete")
            enabled: !page.form.saving
            onClicked: page.removeClicked()
        },
        DeskButton {
            objectName: "saveButton"
            title: page.form.saving ? qsTr("Saving\u2026") : qsTr("Save")
            enabled: !page.form.saving
            onClicked: page.form.save()
        }
    ]
}
