import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Settings

// The settings page's cards, top to bottom. The appearance card shows only when the
// page's object has the desktop controller, the developer card only while the
// signed-in profile has developer mode on.
ColumnLayout {
    id: root

    required property SettingsModel settings

    spacing: PanelMetrics.spacingWindow

    DeskTitle {
        Layout.fillWidth: true
        text: qsTr("Settings")
    }
    AccountCard {
        objectName: "accountCard"
        Layout.fillWidth: true
        settings: root.settings
    }
    CoachingCard {
        objectName: "coachingCard"
        Layout.fillWidth: true
        settings: root.settings
    }
    Loader {
        objectName: "appearanceSlot"
        Layout.fillWidth: true
        active: root.settings.desktop !== null
        visible: active
        sourceComponent: AppearanceCard {
            objectName: "appearanceCard"
            settings: root.settings
            controller: root.settings.desktop
        }
    }
    ProfileCard {
        objectName: "profileCard"
        Layout.fillWidth: true
        settings: root.settings
    }
    Loader {
        objectName: "developerSlot"
        Layout.fillWidth: true
        active: root.settings.developerMode
        visible: active
        sourceComponent: DeveloperCard {
            objectName: "developerCard"
            settings: root.settings
        }
    }
    AboutCard {
        objectName: "aboutCard"
        Layout.fillWidth: true
        settings: root.settings
    }
    DangerZoneCard {
        objectName: "dangerZoneCard"
        Layout.fillWidth: true
        settings: root.settings
    }
}
