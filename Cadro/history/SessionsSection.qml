import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.History

// The Meetings section: the user's past meetings under one heading per calendar day,
// newest first. A row opens the meeting's page; its context menu deletes the meeting after
// a question. Until the first list arrives the load's spinner or failure shows in its
// place; once a list is shown, later loads change it silently. The page loads the list as
// it appears (reusing one fetched in the last 30 s); Refresh and Retry always fetch.
AppListPage {
    id: root

    required property panelPage page
    required property AppPanelModel model
    required property DesktopController controller

    Component.onCompleted: model.startSessionsLoad(false)

    SessionDayModel {
        id: days
        panel: root.model
    }
    SessionDeletion {
        id: deletion
        desktop: root.controller
    }

    // One row per meeting, a day's heading leading its first row; only the rows the page
    // shows are built.
    rowModel: days
    sectionRole: "key"
    listName: qsTr("Meetings")
    rows.spacing: PanelMetrics.spacingS

    above: ColumnLayout {
        spacing: PanelMetrics.spacingWide

        DeskTitle {
            objectName: "pageTitle"
            Layout.fillWidth: true
            Layout.bottomMargin: root.rows.count > 0 ? PanelMetrics.spacingWide : 0
            text: qsTr("Meetings")
        }

        AppLoadStatus {
            objectName: "loadStatus"
            Layout.fillWidth: true
            visible: !root.model.hasSessions
            loadState: root.model.sessionsState
            onRetry: root.model.startSessionsLoad(true)
        }

        PanelText {
            objectName: "emptyText"
            Layout.fillWidth: true
            // Set off like every empty list's message.
            Layout.topMargin: PanelMetrics.spacingWindow + PanelMetrics.spacingM
            Layout.bottomMargin: PanelMetrics.spacingWindow + PanelMetrics.spacingM
            visible: root.model.hasSessions && root.rows.count === 0
            text: qsTr("No meetings yet. Start one from the bar.")
            textStyle: TextStyle.Body
            color: Theme.tertiaryInk
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    // Placed by bindings, not a layout: a row's height is right as soon as it is made,
    // when the list scrolls to show it.
    rowDelegate: AppListRow {
        id: entry
        required property int index
        required property string heading
        required property sessionSummary session
        required property string title
        required property string subtitle
        readonly property bool leadsDay: ListView.section !== ListView.previousSection

        implicitHeight: row.y + row.height

        AppSectionTitle {
            id: dayHeading
            objectName: "dayHeading"
            // Days stand further apart than the meetings of one day.
            y: entry.index > 0 ? PanelMetrics.spacingWide - PanelMetrics.spacingS : 0
            x: PanelMetrics.gutter
            width: parent.width - 2 * PanelMetrics.gutter
            visible: entry.leadsDay
            text: entry.heading
            Accessible.role: Accessible.Heading
            Accessible.name: entry.heading
        }
        SessionRow {
            id: row
            objectName: "session-" + entry.session.id
            x: PanelMetrics.gutter
            y: entry.leadsDay ? dayHeading.y + dayHeading.implicitHeight + PanelMetrics.spacingM : 0
            width: parent.width - 2 * PanelMetrics.gutter
            height: implicitHeight
            focus: true
            focusPolicy: Qt.NoFocus
            session: entry.session
            titleText: entry.title
            subtitleText: entry.subtitle
            Keys.onTabPressed: root.tabFrom(entry.index, true)
            Keys.onBacktabPressed: root.tabFrom(entry.index, false)
            onClicked: root.open(entry.session.id)
            onMenuRequested: position => menu.openFor(entry.session, row, position)
        }
    }

    below: PanelText {
        objectName: "deleteError"
        topPadding: visible ? PanelMetrics.spacingWide : 0
        visible: root.model.hasSessions && deletion.deleteError.length > 0
        text: deletion.deleteError
        textStyle: TextStyle.Footnote
        color: Theme.warning
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    footer: [
        KeyHint {
            keys: [KeyNames.escape]
            label: qsTr("close")
        },
        KeyHint {
            keys: [KeyNames.shortcut("1")]
            label: qsTr("home")
        },
        PanelText {
            Layout.fillWidth: true
            text: qsTr("Right-click a row to delete")
            textStyle: TextStyle.Footnote
            color: Theme.faintInk
            elide: Text.ElideRight
        },
        DeskButton {
            objectName: "refreshButton"
            title: qsTr("Refresh")
            kind: DeskButton.Secondary
            Accessible.name: title
            onClicked: root.model.startSessionsLoad(true)
        }
    ]

    // The row's menu: one for the page, opened at the pointer for the row it was asked on.
    ActionMenu {
        id: menu
        objectName: "rowMenu"

        property var session

        function openFor(session, item, position) {
            menu.session = session
            menu.popup(item, position.x, position.y)
        }

        PanelMenuItem {
            objectName: "deleteItem"
            text: qsTr("Delete\u2026")
            destructive: true
            onTriggered: deletion.remove(menu.session)
        }
    }

    function open(sessionID) {
        if (model.direction !== 1)
            model.direction = 1
        model.push(PanelValues.sessionDetail(sessionID, false))
    }
}
