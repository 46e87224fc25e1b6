import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.Setups

// The templates page: the saved templates of one mode at a time, the mode tabs, and the
// way into the editor for a template or a new one. What it shows and does is
// SetupsSectionModel's; the templates load each time the page comes on screen.
AppListPage {
    id: root

    // The symbol over the empty list, this page's own.
    readonly property real emptySymbolSize: 22
    objectName: "setupsSection"

    required property panelPage page
    required property AppPanelModel model
    required property DesktopController controller
    // For tests and snapshots.
    readonly property alias section: section

    SetupsSectionModel {
        id: section
        panel: root.model
        desktop: root.controller
    }
    Component.onCompleted: section.load()

    // One row per template of the mode shown; only the rows the page shows are built.
    rowModel: root.model.hasSetups ? section.visibleSetups : []
    listName: qsTr("Meeting templates")
    rows.spacing: PanelMetrics.spacingS

    above: ColumnLayout {
        spacing: PanelMetrics.spacingWide

        RowLayout {
            Layout.fillWidth: true
            spacing: PanelMetrics.spacingL
            DeskTitle {
                Layout.fillWidth: true
                text: qsTr("Meeting templates")
            }
            ModeTabs {
                objectName: "modeTabs"
                modes: PanelValues.sessionModes
                selection: section.currentMode
                onSelect: id => section.selectMode(id)
            }
        }

        // A column, not a layout: its height follows the wrapped lines.
        Column {
            Layout.fillWidth: true
            // The last part shown above the rows, when there are rows.
            Layout.bottomMargin: root.rows.count > 0 ? PanelMetrics.spacingWide : 0
            spacing: PanelMetrics.spacingXs
            PanelText {
                width: parent.width
                text: qsTr("Prepare CADRO for your sales meetings")
                textStyle: TextStyle.Body
                weight: CadroWeight.Semibold
            }
            PanelText {
                width: parent.width
                text: qsTr("Tell CADRO what you sell, who you’re selling to, and what you want to achieve. The more context CADRO has, the better it can guide you during the meeting.")
                textStyle: TextStyle.Footnote
                color: Theme.secondaryInk
                wrapMode: Text.Wrap
            }
            PanelText {
                width: parent.width
                text: qsTr("Save it as a template and reuse it anytime.")
                textStyle: TextStyle.Footnote
                color: Theme.secondaryInk
                wrapMode: Text.Wrap
            }
        }

        AppLoadStatus {
            objectName: "loadStatus"
            Layout.fillWidth: true
            visible: !root.model.hasSetups
            loadState: root.model.setupsState
            onRetry: root.model.startSetupsLoad()
        }

        ColumnLayout {
            objectName: "emptyState"
            Layout.fillWidth: true
            Layout.topMargin: PanelMetrics.spacingWindow + PanelMetrics.spacingM
            Layout.bottomMargin: PanelMetrics.spacingWindow + PanelMetrics.spacingM
            visible: root.model.hasSetups && section.visibleSetups.length === 0
            spacing: PanelMetrics.spacingM
            Symbol {
                Layout.alignment: Qt.AlignHCenter
                name: "slider.horizontal.3"
                size: root.emptySymbolSize
                color: Theme.faintInk
            }
            // The texts fill the row and centre their lines: a column holding only texts
            // as wide as themselves would be no wider than they are, at the left.
            PanelText {
                objectName: "emptyTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: section.emptyTitle
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                textStyle: TextStyle.Callout
            }
            PanelText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("Pick a template in the bar before you press Start.")
                textStyle: TextStyle.Footnote
                color: Theme.tertiaryInk
            }
        }
    }

    // Placed by bindings, not a layout: a row's height is right as soon as it is made.
    rowDelegate: AppListRow {
        id: entry
        required property int index
        required property setupRowText modelData

        implicitHeight: row.height

        SetupRow {
            id: row
            objectName: "templateRow"
            x: PanelMetrics.gutter
            width: parent.width - 2 * PanelMetrics.gutter
            height: implicitHeight
            focus: true
            focusPolicy: Qt.NoFocus
            setupRow: entry.modelData
            Keys.onTabPressed: root.tabFrom(entry.index, true)
            Keys.onBacktabPressed: root.tabFrom(entry.index, false)
            onEdit: section.openEditor(entry.modelData.setup)
            onRemove: section.confirmDelete(entry.modelData.setup)
        }
    }

    below: PanelText {
        objectName: "deleteError"
        topPadding: visible ? PanelMetrics.spacingWide : 0
        visible: section.deleteError.length > 0
        text: section.deleteError
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        textStyle: TextStyle.Footnote
        color: Theme.warning
        wrapMode: Text.Wrap
    }

    footer: [
        KeyHint { keys: [KeyNames.escape]; label: qsTr("close") },
        KeyHint { keys: [KeyNames.shortcut("1")]; label: qsTr("home") },
        PanelText {
            text: qsTr("Right-click a row for Edit and Delete")
            textStyle: TextStyle.Footnote
            color: Theme.quaternaryInk
        }
    ]
    footerEnd: [
        DeskButton {
            objectName: "newTemplate"
            title: qsTr("New template")
            onClicked: section.newTemplate()
        }
    ]
}
