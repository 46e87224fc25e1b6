import QtQuick
import Cadro.Toolkit
import Cadro.Shell
import Cadro.Settings
import Cadro.TestRig
import "../../toolkit/gallery"

// The settings page's cards over staged desktops: signed in, with the developer card (the
// profile's developer mode on), and with the developer password row revealed.
Item {
    id: sheet
    width: 1800
    height: content.implicitHeight + 48

    DesktopRig { id: plain; state: DesktopRig.SignedIn; emailConfirmed: false }
    DesktopRig { id: developer; state: DesktopRig.SignedIn; developerMode: true }
    DesktopRig { id: revealing; state: DesktopRig.SignedIn }

    component Page: Specimen {
        id: specimen
        property DesktopRig rig
        property bool reveal: false
        SettingsModel {
            id: settingsData
            desktop: specimen.rig.desktop
        }
        Rectangle {
            width: 560
            height: cards.implicitHeight + 48
            color: Theme.paper
            SettingsCards {
                id: cards
                x: 24
                y: 24
                width: 512
                settings: settingsData
            }
        }
        Component.onCompleted: {
            settingsData.load()
            if (reveal) {
                for (let i = 0; i < 10; ++i)
                    settingsData.handleVersionTap()
            }
        }
    }

    Column {
        id: content
        x: 24
        y: 32
        width: sheet.width - 48
        spacing: 34

        Section {
            title: "Settings"
            Page { name: "signed in, e-mail not confirmed"; rig: plain }
            Page { name: "developer mode on"; rig: developer }
            Page { name: "password row revealed"; rig: revealing; reveal: true }
        }
    }
}
