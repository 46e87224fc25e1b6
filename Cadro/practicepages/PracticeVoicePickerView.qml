import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Practice

// The buyer voice picker: the quick and saved presets, all voices under two filters, or
// the standard voice while the catalogue is not there. The page's VoicePicker derives
// everything; a row's press chooses and goes back.
AppPage {
    id: page

    required property AppPanelModel model
    required property PracticeController practice

    VoicePicker {
        id: picker
        practice: page.practice
        panel: page.model
    }
    Component.onCompleted: page.practice.startCatalogLoad()

    component VoiceRow: Rectangle {
        id: row
        required property voicePickerRow entry
        property bool standard: false

        Layout.fillWidth: true
        implicitHeight: rowLayout.implicitHeight + 2 * PanelMetrics.spacingM
        radius: PanelMetrics.radiusL
        color: entry.selected ? Theme.accentFill : Theme.fill
        border.width: 1
        border.color: entry.selected ? Theme.accentOutline : Theme.separator

        RowLayout {
            id: rowLayout
            anchors.fill: parent
            anchors.leftMargin: PanelMetrics.spacingL
            anchors.rightMargin: PanelMetrics.spacingL
            spacing: PanelMetrics.spacingL

            VoicePlayButton {
                visible: !row.standard
                practice: page.practice
                voice: row.entry.voice
            }
            Pressable {
                objectName: "choose-" + row.entry.id
                Layout.fillWidth: true
                implicitHeight: texts.implicitHeight
                Accessible.name: row.entry.title
                onClicked: picker.choose(row.entry.id)

                ColumnLayout {
                    id: texts
                    width: parent.width
                    spacing: PanelMetrics.spacingHair
                    RowLayout {
                        spacing: PanelMetrics.spacingS
                        PanelText {
                            text: row.entry.title
                            textStyle: TextStyle.Control
                            weight: CadroWeight.Semibold
                            elide: Text.ElideRight
                        }
                        PanelText {
                            visible: row.entry.isDefault
                            text: qsTr("DEFAULT")
                            textStyle: TextStyle.Badge
                            color: Theme.secondaryInk
                        }
                    }
                    PanelText {
                        Layout.fillWidth: true
                        visible: row.entry.subtitle.length > 0
                        text: row.entry.subtitle
                        textStyle: TextStyle.Caption
                        color: Theme.tertiaryInk
                        elide: Text.ElideRight
                    }
                }
            }
            Symbol {
                visible: row.entry.selected
                name: "checkmark"
                size: 11
                color: Theme.accent
            }
        }
    }

    component FilterButton: DeskButton {
        id: button
        property list<voiceFilterChoice> choices
        signal chosen(string id)
        kind: DeskButton.Secondary
        onClicked: menu.popup()
        PanelMenu {
            id: menu
            y: button.height + PanelMetrics.spacingS
            showsCheckMarks: true
            PanelMenuChoices {
                menu: menu
                model: button.choices
                onChosen: id => button.chosen(id)
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingXl

        DeskTitle {
            objectName: "pageTitle"
            Layout.fillWidth: true
            text: qsTr("Buyer voice")
        }
        VoiceRow {
            objectName: "standardRow"
            visible: picker.showsStandardRow
            standard: true
            entry: picker.standardRow
        }
        AppLoadStatus {
            Layout.fillWidth: true
            visible: picker.showsLoadStatus
            loadState: page.practice.catalogState
            onRetry: page.practice.startCatalogLoad()
        }
        Repeater {
            model: picker.sections
            ColumnLayout {
                id: section
                required property voicePickerSection modelData
                required property int index
                Layout.fillWidth: true
                spacing: PanelMetrics.spacingS

                RowLayout {
                    Layout.fillWidth: true
                    visible: section.index === picker.sections.length - 1 && picker.showsFilters
                    spacing: PanelMetrics.spacingM
                    FilterButton {
                        objectName: "genderFilter"
                        title: picker.genderLabel
                        choices: picker.genderChoices
                        onChosen: id => picker.gender = id
                    }
                    FilterButton {
                        objectName: "languageFilter"
                        title: picker.languageLabel
                        choices: picker.languageChoices
                        onChosen: id => picker.language = id
                    }
                }
                AppSectionTitle {
                    Layout.fillWidth: true
                    text: section.modelData.title
                    trailing: String(section.modelData.count)
                }
                PanelText {
                    visible: section.modelData.count === 0
                    text: qsTr("No voices match these filters.")
                    textStyle: TextStyle.Body
                    color: Theme.tertiaryInk
                }
                Repeater {
                    model: section.modelData.rows
                    VoiceRow {
                        required property voicePickerRow modelData
                        entry: modelData
                    }
                }
            }
        }
        PanelText {
            objectName: "unavailable"
            Layout.fillWidth: true
            visible: picker.showsUnavailable
            text: qsTr("The full voice catalog isn't available right now.")
            textStyle: TextStyle.Body
            color: Theme.tertiaryInk
            wrapMode: Text.Wrap
        }
    }

    footer: [
        KeyHint {
            Layout.fillWidth: true
            keys: ["Esc"]
            label: qsTr("back")
        }
    ]
}
