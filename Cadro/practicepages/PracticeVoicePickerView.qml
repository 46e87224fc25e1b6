import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.Practice

// The buyer voice picker: the quick and saved presets, all voices under two filters, or
// the standard voice while the catalogue is not there. The page's VoicePickerModel derives
// everything; a row's press chooses and goes back. Only the rows the page shows are built.
AppListPage {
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
        readonly property alias playButton: playButton
        readonly property alias chooseButton: chooseButton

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
                id: playButton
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
                id: chooseButton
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

    // The filter bar and, under it, the heading of all voices (or the note that none
    // passes): the row of the list that leads all voices. The menus keep to their labels'
    // widths, from the leading edge.
    Component {
        id: filterBar
        ColumnLayout {
            readonly property alias gender: gender
            readonly property alias language: language
            spacing: PanelMetrics.spacingXxl

            RowLayout {
                spacing: PanelMetrics.spacingM
                FilterButton {
                    id: gender
                    objectName: "genderFilter"
                    title: picker.genderLabel
                    choices: picker.genderChoices
                    onChosen: id => picker.gender = id
                }
                FilterButton {
                    id: language
                    objectName: "languageFilter"
                    title: picker.languageLabel
                    choices: picker.languageChoices
                    onChosen: id => picker.language = id
                }
            }
            ColumnLayout {
                objectName: "allVoices"
                Layout.fillWidth: true
                spacing: PanelMetrics.spacingS
                AppSectionTitle {
                    Layout.fillWidth: true
                    text: picker.allVoices.title
                    trailing: String(picker.allVoices.count)
                }
                PanelText {
                    visible: picker.allVoices.count === 0
                    text: qsTr("No voices match these filters.")
                    textStyle: TextStyle.Body
                    color: Theme.tertiaryInk
                }
            }
        }
    }

    // The presets, then the filter bar heading all voices, then those passing the filters:
    // one list, each section's heading carried by its first row.
    rowModel: VoiceLineModel {
        picker: picker
    }
    listName: qsTr("Voices")
    rows.spacing: PanelMetrics.spacingS

    above: ColumnLayout {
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
    }

    // Placed by bindings, not a layout: a row's height is right as soon as it is made.
    // Sections stand as far apart as the page's other parts, a section's rows closer.
    rowDelegate: AppListRow {
        id: line
        required property int index
        required property bool filters
        required property string heading
        required property int count
        required property voicePickerRow row

        // Above a row that leads a section: as far from what is above as the page's parts.
        readonly property real gap: line.index > 0 ? PanelMetrics.spacingXxl - PanelMetrics.spacingS
                                              : PanelMetrics.spacingXxl
        implicitHeight: line.filters ? filterPart.y + filterPart.implicitHeight : voice.y + voice.height
        tabStops: line.filters ? (filterPart.item ? [filterPart.item.gender, filterPart.item.language] : [])
                               : [voice.playButton, voice.chooseButton]
        Keys.onTabPressed: root.tabWithin(line, line.index, true)
        Keys.onBacktabPressed: root.tabWithin(line, line.index, false)

        Loader {
            id: filterPart
            x: PanelMetrics.gutter
            y: line.gap
            width: parent.width - 2 * PanelMetrics.gutter
            active: line.filters
            visible: active
            sourceComponent: filterBar
        }
        AppSectionTitle {
            id: heading
            x: PanelMetrics.gutter
            y: line.gap
            width: parent.width - 2 * PanelMetrics.gutter
            visible: !line.filters && line.heading.length > 0
            text: line.heading
            trailing: String(line.count)
        }
        VoiceRow {
            id: voice
            x: PanelMetrics.gutter
            y: heading.visible ? heading.y + heading.implicitHeight + PanelMetrics.spacingS : 0
            width: parent.width - 2 * PanelMetrics.gutter
            height: implicitHeight
            visible: !line.filters
            entry: line.row
        }
    }

    below: PanelText {
        objectName: "unavailable"
        topPadding: visible ? PanelMetrics.spacingXxl : 0
        visible: picker.showsUnavailable
        text: qsTr("The full voice catalog isn't available right now.")
        textStyle: TextStyle.Body
        color: Theme.tertiaryInk
        wrapMode: Text.Wrap
    }

    footer: [
        KeyHint {
            Layout.fillWidth: true
            keys: ["Esc"]
            label: qsTr("back")
        }
    ]
}
