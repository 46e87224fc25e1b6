import QtQuick
import QtQuick.Templates as T
import Cadro.Toolkit
import Cadro.Overlay
import Cadro.Shell
import Cadro.Live

// The "More" button at the right end of the bar and its menu: the large panel's
// sections, the account (the signed-in address, resending the confirmation, signing
// out) or the way back into set-up, ending a running meeting, hiding the bar and
// quitting. Which rows show and what they do is BarMenuPresenter's; the rows follow it
// while the menu is open.
Item {
    id: root

    required property DesktopController controller
    // For tests and snapshots.
    readonly property alias menu: menu

    implicitWidth: 30
    implicitHeight: 30

    BarMenuPresenter {
        id: presenter
        desktop: root.controller
    }

    BarIconButton {
        id: button
        objectName: "moreButton"
        anchors.fill: parent
        side: 30
        systemName: "ellipsis"
        symbolSize: 13
        help: qsTr("More")
        onClicked: menu.visible ? menu.close() : menu.open()
    }

    // A row of the menu: its title, and its key equivalent at the far end.
    component MenuRow: T.MenuItem {
        id: item
        property string shortcut
        readonly property bool lit: item.highlighted && item.enabled

        implicitWidth: 240
        implicitHeight: visible ? 26 : 0
        padding: 0
        Accessible.role: Accessible.MenuItem
        Accessible.name: item.text

        contentItem: Item {
            PanelText {
                x: 12
                width: parent.width - 24 - (keys.visible ? keys.implicitWidth + 12 : 0)
                anchors.verticalCenter: parent.verticalCenter
                text: item.text
                size: 13
                maximumLineCount: 1
                elide: Text.ElideRight
                color: item.lit ? Theme.paper : Theme.faded(Theme.ink, item.enabled ? 0.9 : 0.4)
            }
            PanelText {
                id: keys
                visible: item.shortcut.length > 0
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: item.shortcut
                size: 12
                color: item.lit ? Theme.faded(Theme.paper, 0.8) : Theme.faded(Theme.ink, 0.45)
            }
        }
        background: Rectangle {
            x: 5
            width: item.width - 10
            height: item.height
            radius: 5
            color: item.lit ? Theme.accent : "transparent"
        }
    }

    component MenuDivider: T.MenuSeparator {
        implicitWidth: 240
        implicitHeight: visible ? 9 : 0
        padding: 0
        contentItem: Item {
            Rectangle {
                x: 12
                width: parent.width - 24
                height: 1
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.faded(Theme.ink, 0.12)
            }
        }
    }

    T.Menu {
        id: menu
        objectName: "barMenu"

        x: button.width - width
        y: button.height + 8
        padding: 5
        implicitWidth: 250
        implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
        // A press on the button itself toggles the menu instead of closing and reopening it.
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent
        // Kept inside the window when the bar stands near its edge.
        margins: 6

        // The menu lives in the window's popup layer: it takes the bar's look with it.
        contentItem: ListView {
            Theme.dark: root.Theme.dark
            implicitHeight: contentHeight
            model: menu.contentModel
            interactive: false
            clip: true
        }
        background: PanelSurface {
            Theme.dark: root.Theme.dark
            radius: 10
        }

        MenuRow {
            objectName: "homeRow"
            text: qsTr("Home")
            visible: presenter.signedIn
            onTriggered: presenter.trigger(BarMenuPresenter.Home)
        }
        MenuRow {
            objectName: "meetingsRow"
            text: qsTr("Meetings")
            visible: presenter.signedIn
            onTriggered: presenter.trigger(BarMenuPresenter.Meetings)
        }
        MenuRow {
            objectName: "practiceRow"
            text: qsTr("Practice")
            visible: presenter.signedIn
            onTriggered: presenter.trigger(BarMenuPresenter.Practice)
        }
        MenuRow {
            objectName: "templatesRow"
            text: qsTr("Meeting templates")
            visible: presenter.signedIn
            onTriggered: presenter.trigger(BarMenuPresenter.Templates)
        }
        MenuRow {
            objectName: "settingsRow"
            text: qsTr("Settings")
            visible: presenter.signedIn
            onTriggered: presenter.trigger(BarMenuPresenter.Settings)
        }
        MenuDivider { visible: presenter.signedIn }
        MenuRow {
            objectName: "emailRow"
            text: presenter.email
            visible: presenter.signedIn
            enabled: false
            Accessible.role: Accessible.StaticText
        }
        MenuRow {
            objectName: "resendRow"
            text: qsTr("Resend confirmation email")
            visible: presenter.showsResend
            onTriggered: presenter.trigger(BarMenuPresenter.ResendConfirmation)
        }
        MenuRow {
            objectName: "endSessionRow"
            text: qsTr("End session")
            visible: presenter.showsEndSession
            onTriggered: presenter.trigger(BarMenuPresenter.EndSession)
        }
        MenuRow {
            objectName: "signOutRow"
            text: qsTr("Sign out")
            visible: presenter.signedIn
            enabled: presenter.signOutEnabled
            onTriggered: presenter.trigger(BarMenuPresenter.SignOut)
        }
        MenuRow {
            objectName: "setupRow"
            text: presenter.setupTitle
            visible: !presenter.signedIn
            onTriggered: presenter.trigger(BarMenuPresenter.SetupOrSignIn)
        }
        MenuDivider {}
        MenuRow {
            objectName: "hideBarRow"
            text: qsTr("Hide bar")
            shortcut: presenter.hideShortcut
            onTriggered: presenter.trigger(BarMenuPresenter.HideBar)
        }
        MenuRow {
            objectName: "quitRow"
            text: qsTr("Quit CADRO")
            shortcut: presenter.quitShortcut
            onTriggered: presenter.trigger(BarMenuPresenter.Quit)
        }
    }
}
