import QtQuick
import Cadro.Toolkit
import Cadro.Overlay
import Cadro.Onboarding
import Cadro.TestRig
import "../../toolkit/gallery"

// The bar's row between meetings, on the bar's surface: with a template chosen, with none
// (signed out), and with the setup menu open below its button.
Item {
    id: sheet
    width: 860
    height: content.implicitHeight + 48

    DesktopRig { id: idle; state: DesktopRig.SignedIn }
    DesktopRig { id: menuOpen; state: DesktopRig.SignedIn }
    DesktopRig { id: signedOut; state: DesktopRig.SignedOut; onboarded: true }

    function find(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = find(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    component RowSpecimen: Specimen {
        id: specimen
        property DesktopRig rig
        property alias row: idle
        property real extra: 0
        cellWidth: 800
        Item {
            width: surface.width
            height: surface.height + specimen.extra
            PanelSurface {
                id: surface
                width: idle.implicitWidth + 20
                height: 52
                radius: 26
                IdleBarContent {
                    id: idle
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    controller: specimen.rig.desktop
                }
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
            title: "Idle bar"
            RowSpecimen { name: "a template chosen"; rig: idle }
            RowSpecimen { name: "no template"; rig: signedOut }
        }

        Section {
            title: "Setup menu"
            RowSpecimen {
                id: withMenu
                name: "open below its button"
                rig: menuOpen
                extra: 260
                // Once the sheet is in its window: a popup needs one to open in.
                Timer {
                    interval: 200
                    running: withMenu.Window.window !== null
                    onTriggered: sheet.find(withMenu.row, "setupPicker").clicked()
                }
            }
        }
    }
}
