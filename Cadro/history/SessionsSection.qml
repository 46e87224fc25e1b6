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
AppPage {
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

    ColumnLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingWide

        DeskTitle {
            objectName: "pageTitle"
            Layout.fillWidth: true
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
            Layout.topMargin: 28
            Layout.bottomMargin: 28
            visible: root.model.hasSessions && dayList.count === 0
            text: qsTr("No meetings yet. Start one from the bar.")
            textStyle: TextStyle.Body
            color: Theme.tertiaryInk
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Repeater {
            id: dayList
            objectName: "days"
            model: days

            ColumnLayout {
                id: day
                required property string key
                required property string heading
                required property var sessions

                objectName: "day-" + key
                Layout.fillWidth: true
                spacing: PanelMetrics.spacingM

                AppSectionTitle {
                    objectName: "dayHeading"
                    Layout.fillWidth: true
                    text: day.heading
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: PanelMetrics.spacingS

                    Repeater {
                        model: day.sessions

                        SessionRow {
                            id: row
                            required property var modelData
                            objectName: "session-" + modelData.id
                            Layout.fillWidth: true
                            session: modelData
                            onClicked: root.open(modelData.id)
                            onMenuRequested: position => menu.openFor(row.modelData, row, position)
                        }
                    }
                }
            }
        }

        PanelText {
            objectName: "deleteError"
            Layout.fillWidth: true
            visible: root.model.hasSessions && deletion.deleteError.length > 0
            text: deletion.deleteError
            textStyle: TextStyle.Footnote
            color: Theme.warning
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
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
