import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.Settings

// The Settings section: one scrolling page of cards over the page's own SettingsModel,
// made here with the page and dropped with it, so a page shown afresh seeds again. The
// page loads the model when it comes on screen and again on Refresh.
AppPage {
    id: root

    required property panelPage page
    required property AppPanelModel model
    required property DesktopController controller

    SettingsModel {
        id: settingsData
        objectName: "settingsData"
        desktop: root.controller
    }

    Component.onCompleted: settingsData.load()

    SettingsCards {
        Layout.fillWidth: true
        settings: settingsData
    }

    footer: [
        KeyHint { keys: [KeyNames.escape]; label: qsTr("close") },
        KeyHint { keys: [KeyNames.shortcut("1")]; label: qsTr("home") }
    ]
    footerEnd: [
        DeskButton {
            objectName: "refreshButton"
            title: qsTr("Refresh")
            kind: DeskButton.Secondary
            onClicked: settingsData.load()
        }
    ]
}
