import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.Practice

// The buyer voice picker: the quick and saved presets, all voices under two filters, or
// the standard voice while the catalogue is not there. The page's VoicePickerModel derives
// everything; a row's press chooses and goes back.
AppPage {
    id: root

    required property panelPage page
    required property AppPanelModel model
    required property DesktopController controller
    readonly property PracticeController practice: controller.practice

    // For tests and snapshots.
    readonly property alias picker: picker

    VoicePickerModel {
        id: picker
        practice: root.practice
        panel: root.model
    }
    Component.onCompleted: root.practice.startCatalogLoad()

    component VoiceRow: Rectangle {
        id: row
        required property voicePickerRow entry
        property bool standard: false

        implicitHeight: rowLayout.implicitHeight + 2 * PanelMetrics.spacingM
        radius: PanelMetrics.radiusXl
        color: entry.selected ? Theme.accentFill : Theme.fill
        border.width: PanelMetrics.hairline
        border.color: entry.selected ? Theme.accentOutline : Theme.separator

        RowLayout {
            id: rowLayout
            anchors.fill: parent
            anchors.leftMargin: PanelMetrics.spacingL
            anchors.rightMargin: PanelMetrics.spacingL
            spacing: PanelMetrics.spacingL

            VoicePlayButton {
                visible: !row.standard
                practice: root.practice
                voice: row.entry.voice
            }
            Item {
                visible: row.standard
                implicitWidth: PanelMetrics.controlHeight
                implicitHeight: PanelMetrics.controlHeight
                Symbol {
                    anchors.centerIn: parent
                    name: "waveform"
                    color: Theme.tertiaryInk
                }
            }
            Pressable {
                objectName: "choose-" + row.entry.id
                Layout.fillWidth: true
                implicitHeight: texts.implicitHeight
                Accessible.name: row.entry.title
                onClicked: picker.choose(row.entry.id)

                RowLayout {
                    width: parent.width
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: PanelMetrics.spacingL
                    ColumnLayout {
                        id: texts
                        Layout.fillWidth: true
                        spacing: PanelMetrics.spacingHair
                        // The title takes what it needs, up to the row's width, with the
                        // badge right after it. (Capping the title at the column's width
                        // made the column as narrow as its title: nothing at all when the
                        // voice had no summary line to widen it.)
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: PanelMetrics.spacingS
                            PanelText {
                                objectName: "voiceTitle"
                                Layout.fillWidth: true
                                // Whole pixels: the layout would give a fraction less and cut it.
                                Layout.maximumWidth: Math.ceil(implicitWidth)
                                text: row.entry.title
                                textStyle: TextStyle.Body
                                weight: CadroWeight.Semibold
                                elide: Text.ElideRight
                            }
                            Rectangle {
                                objectName: "defaultBadge"
                                visible: row.entry.isDefault
                                implicitWidth: badge.implicitWidth + 2 * PanelMetrics.spacingXs
                                implicitHeight: badge.implicitHeight + PanelMetrics.spacingXs
                                radius: height / 2
                                color: Theme.separator
                                PanelText {
                                    id: badge
                                    anchors.centerIn: parent
                                    text: qsTr("DEFAULT")
                                    textStyle: TextStyle.Badge
                                    color: Theme.secondaryInk
                                }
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
                    Symbol {
                        visible: row.entry.selected
                        name: "checkmark"
                        size: PanelMetrics.smallSymbolSize
                        color: Theme.accent
                    }
                }
            }
        }
    }

    component FilterButton: DeskButton {
        id: button
        property list<menuEntry> choices
        signal chosen(string id)
        kind: DeskButton.Secondary
        // The menu's own press-outside rule leaves it open on its button, so the click
        // toggles it; a press anywhere else or Escape closes it.
        onClicked: menu.visible ? menu.close() : menu.open()
        PanelMenu {
            id: menu
            objectName: button.objectName + "Menu"
            y: button.height + PanelMetrics.spacingS
            showsCheckMarks: true
            PanelMenuChoices {
                menu: menu
                model: button.choices
                onChosen: id => button.chosen(id)
            }
        }
    }

    // A titled list of voices: its whole count, and its first rows. Rows are built only
    // while they can show: the list is as tall as all its rows, and its display margins
    // shrink what it builds to the part the page's scroll area shows.
    component VoiceSection: ColumnLayout {
        id: block
        property voicePickerSection section
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingS

        AppSectionTitle {
            Layout.fillWidth: true
            text: block.section.title
            trailing: String(block.section.count)
        }
        PanelText {
            visible: block.section.count === 0
            text: qsTr("No voices match these filters.")
            textStyle: TextStyle.Body
            color: Theme.tertiaryInk
        }
        ListView {
            id: rows
            objectName: "rows"
            Layout.fillWidth: true
            implicitHeight: contentHeight
            interactive: false
            // Nothing is built ahead in the background: the rows come as they are shown.
            cacheBuffer: 0
            spacing: PanelMetrics.spacingS
            model: block.section.rows
            readonly property real shownTop: {
                root.scrollY; block.y; rows.y; root.height
                return root.mapToItem(rows, 0, 0).y
            }
            displayMarginBeginning: -Math.max(0, shownTop)
            displayMarginEnd: -Math.max(0, height - shownTop - root.scrollAreaHeight)
            delegate: VoiceRow {
                required property voicePickerRow modelData
                width: ListView.view.width
                entry: modelData
            }
        }
    }

    Component {
        id: filterBar
        RowLayout {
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
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingXxl

        DeskTitle {
            objectName: "pageTitle"
            Layout.fillWidth: true
            text: qsTr("Buyer voice")
        }
        VoiceRow {
            objectName: "standardRow"
            Layout.fillWidth: true
            visible: picker.showsStandardRow
            standard: true
            entry: picker.standardRow
        }
        AppLoadStatus {
            Layout.fillWidth: true
            visible: picker.showsLoadStatus
            loadState: root.practice.catalogState
            onRetry: root.practice.startCatalogLoad()
        }
        Repeater {
            model: picker.presetSections
            VoiceSection {
                required property voicePickerSection modelData
                section: modelData
            }
        }
        // The menus keep to their labels' widths, from the leading edge.
        Loader {
            active: picker.showsFilters
            visible: active
            sourceComponent: filterBar
        }
        VoiceSection {
            objectName: "allVoices"
            visible: picker.showsFilters
            section: picker.allVoices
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
