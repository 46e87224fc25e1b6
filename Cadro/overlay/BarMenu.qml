import QtQuick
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
    // The menu once it has opened (for tests and snapshots).
    readonly property PanelMenu menu: menuLoader.menu

    function openMenu() {
        menuLoader.open()
    }

    implicitWidth: 30
    implicitHeight: implicitWidth

    BarMenuPresenter {
        id: presenter
        desktop: root.controller
    }

    BarIconButton {
        id: button
        objectName: "moreButton"
        anchors.fill: parent
        side: root.implicitWidth
        systemName: "ellipsis"
        symbolSize: PanelMetrics.controlSymbolSize
        help: qsTr("More")
        onClicked: menuLoader.toggle()
    }

    PanelMenuLoader {
        id: menuLoader
        objectName: "barMenuLoader"
        parentItem: root

        PanelMenu {
            id: menu
            objectName: "barMenu"

            x: button.width - width
            y: button.height + PanelMetrics.spacingM

            PanelMenuItem {
                objectName: "homeRow"
                text: qsTr("Home")
                visible: presenter.signedIn
                onTriggered: presenter.trigger(BarMenuPresenter.Home)
            }
            PanelMenuItem {
                objectName: "meetingsRow"
                text: qsTr("Meetings")
                visible: presenter.signedIn
                onTriggered: presenter.trigger(BarMenuPresenter.Meetings)
            }
            PanelMenuItem {
                objectName: "practiceRow"
                text: qsTr("Practice")
                visible: presenter.signedIn
                onTriggered: presenter.trigger(BarMenuPresenter.Practice)
            }
            PanelMenuItem {
                objectName: "templatesRow"
                text: qsTr("Meeting templates")
                visible: presenter.signedIn
                onTriggered: presenter.trigger(BarMenuPresenter.Templates)
            }
            PanelMenuItem {
                objectName: "settingsRow"
                text: qsTr("Settings")
                visible: presenter.signedIn
                onTriggered: presenter.trigger(BarMenuPresenter.Settings)
            }
            PanelMenuSeparator { visible: presenter.signedIn }
            PanelMenuItem {
                objectName: "emailRow"
                text: presenter.email
                visible: presenter.signedIn
                plain: true
            }
            PanelMenuItem {
                objectName: "resendRow"
                text: qsTr("Resend confirmation email")
                visible: presenter.showsResend
                onTriggered: presenter.trigger(BarMenuPresenter.ResendConfirmation)
            }
            PanelMenuItem {
                objectName: "endSessionRow"
                text: qsTr("End session")
                visible: presenter.showsEndSession
                onTriggered: presenter.trigger(BarMenuPresenter.EndSession)
            }
            PanelMenuItem {
                objectName: "signOutRow"
                text: qsTr("Sign out")
                visible: presenter.signedIn
                enabled: presenter.signOutEnabled
                onTriggered: presenter.trigger(BarMenuPresenter.SignOut)
            }
            PanelMenuItem {
                objectName: "setupRow"
                text: presenter.setupTitle
                visible: !presenter.signedIn
                onTriggered: presenter.trigger(BarMenuPresenter.SetupOrSignIn)
            }
            PanelMenuSeparator {}
            PanelMenuItem {
                objectName: "hideBarRow"
                text: qsTr("Hide bar")
                shortcut: presenter.hideShortcut
                onTriggered: presenter.trigger(BarMenuPresenter.HideBar)
            }
            PanelMenuItem {
                objectName: "quitRow"
                text: qsTr("Quit CADRO")
                shortcut: presenter.quitShortcut
                onTriggered: presenter.trigger(BarMenuPresenter.Quit)
            }
        }
    }
}
