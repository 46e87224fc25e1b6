import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.Setups

// The template editor: name, mode, goals and the mode's context fields (a four-part sales
// brief, or prospect, company and notes for a cold call). The rules, the checks and the
// save are SetupEditorModel's; the form fills once the templates have loaded.
AppPage {
    id: root
    objectName: "setupEditor"

    required property panelPage page
    required property AppPanelModel model
    required property DesktopController controller
    // For tests and snapshots.
    readonly property alias editor: editor
    // The height of each of the three free-text notes, about three lines.
    readonly property real noteHeight: 60

    SetupEditorModel {
        id: editor
        panel: root.model
        desktop: root.controller
        route: root.page.route
    }
    Component.onCompleted: editor.load()
    // A failed check or save shows under the form, which may be taller than the page.
    scrollTo: editor.error.length > 0 ? "errorLine" : undefined

    AppLoadStatus {
        objectName: "loadStatus"
        Layout.fillWidth: true
        visible: !editor.loaded
        loadState: root.model.setupsState
        onRetry: editor.load()
    }

    ColumnLayout {
        objectName: "form"
        Layout.fillWidth: true
        visible: editor.loaded
        spacing: PanelMetrics.spacingWide

        DeskTitle {
            Layout.fillWidth: true
            text: editor.isNew ? qsTr("New meeting template") : qsTr("Edit meeting template")
        }

        FieldGroup {
            Layout.fillWidth: true
            title: qsTr("Name")
            AppField {
                objectName: "nameField"
                Layout.fillWidth: true
                placeholder: qsTr("Optional, defaults to the first goal")
                Accessible.role: Accessible.EditableText
                Accessible.name: qsTr("Name")
                text: editor.name
                onTextChanged: editor.name = text
            }
        }

        FieldGroup {
            Layout.fillWidth: true
            title: qsTr("Mode")
            Row {
                spacing: PanelMetrics.spacingS
                Repeater {
                    model: PanelValues.sessionModes
                    SetupChip {
                        required property sessionMode modelData
                        objectName: "mode-" + modelData.id
                        accessibleRole: Accessible.RadioButton
                        label: modelData.title
                        selected: modelData.id === editor.mode
                        onClicked: editor.setMode(modelData.id)
                    }
                }
            }
        }

        FieldGroup {
            Layout.fillWidth: true
            title: editor.isColdCall ? qsTr("Call goal") : qsTr("Goals")
            trailing: editor.goalHint
            FlowLayout {
                objectName: "goalChips"
                Layout.fillWidth: true
                visible: editor.goalChips.length > 0
                spacing: PanelMetrics.spacingS
                Repeater {
                    model: editor.goalChips
                    SetupChip {
                        required property setupGoalChip modelData
                        accessibleRole: Accessible.CheckBox
                        label: modelData.label
                        selected: modelData.selected
                        available: modelData.enabled
                        onClicked: editor.toggleGoal(modelData.label)
                    }
                }
            }
            PanelText {
                visible: editor.goalChips.length === 0
                text: qsTr("No goals available for this mode.")
                textStyle: TextStyle.Footnote
                color: Theme.tertiaryInk
            }
        }

        // The sales brief, in any mode but cold call.
        ColumnLayout {
            objectName: "briefFields"
            Layout.fillWidth: true
            visible: !editor.isColdCall
            spacing: PanelMetrics.spacingWide
            FieldGroup {
                Layout.fillWidth: true
                title: qsTr("Product")
                AppTextArea {
                    Layout.fillWidth: true
                    implicitHeight: root.noteHeight
                    placeholder: qsTr("What are you selling?")
                    Accessible.role: Accessible.EditableText
                    Accessible.name: qsTr("Product")
                    text: editor.product
                    onTextChanged: editor.product = text
                }
            }
            FieldGroup {
                Layout.fillWidth: true
                title: qsTr("Clients")
                AppTextArea {
                    Layout.fillWidth: true
                    implicitHeight: root.noteHeight
                    placeholder: qsTr("Who are you selling to?")
                    Accessible.role: Accessible.EditableText
                    Accessible.name: qsTr("Clients")
                    text: editor.clients
                    onTextChanged: editor.clients = text
                }
            }
            FieldGroup {
                Layout.fillWidth: true
                title: qsTr("Value")
                AppTextArea {
                    Layout.fillWidth: true
                    implicitHeight: root.noteHeight
                    placeholder: qsTr("What problem(s) are you solving?")
                    Accessible.role: Accessible.EditableText
                    Accessible.name: qsTr("Value")
                    text: editor.value
                    onTextChanged: editor.value = text
                }
            }
            FieldGroup {
                Layout.fillWidth: true
                title: qsTr("Context")
                AppTextArea {
                    Layout.fillWidth: true
                    placeholder: qsTr("Additional context")
                    Accessible.role: Accessible.EditableText
                    Accessible.name: qsTr("Context")
                    text: editor.context
                    onTextChanged: editor.context = text
                }
            }
        }

        // The cold call's fields.
        ColumnLayout {
            objectName: "coldCallFields"
            Layout.fillWidth: true
            visible: editor.isColdCall
            spacing: PanelMetrics.spacingWide
            RowLayout {
                Layout.fillWidth: true
                spacing: PanelMetrics.spacingL
                FieldGroup {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    title: qsTr("Prospect")
                    AppField {
                        Layout.fillWidth: true
                        placeholder: qsTr("Prospect name")
                        Accessible.role: Accessible.EditableText
                        Accessible.name: qsTr("Prospect")
                        text: editor.prospect
                        onTextChanged: editor.prospect = text
                    }
                }
                FieldGroup {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    title: qsTr("Company")
                    AppField {
                        Layout.fillWidth: true
                        placeholder: qsTr("Company")
                        Accessible.role: Accessible.EditableText
                        Accessible.name: qsTr("Company")
                        text: editor.company
                        onTextChanged: editor.company = text
                    }
                }
            }
            FieldGroup {
                Layout.fillWidth: true
                title: qsTr("Context")
                trailing: qsTr("Optional")
                AppTextArea {
                    Layout.fillWidth: true
                    placeholder: qsTr("Previous contact, company context, known pain points…")
                    Accessible.role: Accessible.EditableText
                    Accessible.name: qsTr("Notes")
                    text: editor.notes
                    onTextChanged: editor.notes = text
                }
            }
        }

        RowLayout {
            objectName: "errorLine"
            Layout.fillWidth: true
            visible: editor.error.length > 0
            spacing: PanelMetrics.spacingS
            Symbol {
                Layout.alignment: Qt.AlignTop
                name: "exclamationmark.triangle.fill"
                size: PanelMetrics.inlineSymbolSize
                color: Theme.warning
            }
            PanelText {
                Layout.fillWidth: true
                text: editor.error
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                textStyle: TextStyle.Footnote
                color: Theme.warning
                wrapMode: Text.Wrap
            }
        }
    }

    footer: [
        KeyHint { keys: [KeyNames.escape]; label: qsTr("back") }
    ]
    footerEnd: [
        DeskButton {
            objectName: "deleteButton"
            visible: !editor.isNew
            kind: DeskButton.Secondary
            title: qsTr("Delete")
            enabled: !editor.saving
            onClicked: editor.confirmDelete()
        },
        DeskButton {
            objectName: "saveButton"
            title: editor.saving ? qsTr("Saving…") : qsTr("Save")
            enabled: editor.canSave
            onClicked: editor.save()
        }
    ]
}
