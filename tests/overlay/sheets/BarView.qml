import QtQuick
import Cadro.Toolkit
import Cadro.Shell
import Cadro.Overlay
import Cadro.OverlayRig
import "../../toolkit/gallery"

// The bar in the states a user meets it in, its menu open, the coach mark under the
// bar with the pulsing ring, and the panel header, over staged desktop controllers.
Item {
    id: sheet
    width: 1000
    height: content.implicitHeight + 48

    component Bar: Specimen {
        id: specimen
        property string state
        cellWidth: 940
        BarView {
            controller: OverlayRig.desktopIn(specimen.state)
            overlay: null
        }
    }

    // A menu opened over a cell tall enough to hold it: a popup draws outside its parent.
    component OpenMenu: Specimen {
        id: menuSpecimen
        property string state
        cellWidth: 300
        Item {
            width: 300
            height: 330
            BarMenu {
                id: menu
                x: 260
                y: 6
                controller: OverlayRig.desktopIn(menuSpecimen.state)
            }
            // Opened once the sheet stands in its window.
            Timer {
                interval: 1
                running: true
                onTriggered: menu.menu.open()
            }
        }
    }

    // The panel header with the words the overlay root gives it.
    component Header: PanelHeader {
        id: header
        overlay: null
        title: words.headerTitle
        closeToolTip: words.headerCloseToolTip
        DesktopOverlayPresenter { id: words; desktop: header.controller }
    }

    // The coach mark 6 below the bar, centred, as the overlay places it.
    component Coached: Specimen {
        id: coached
        property string state
        cellWidth: 940
        Column {
            spacing: 6
            BarView {
                id: bar
                anchors.horizontalCenter: parent.horizontalCenter
                controller: OverlayRig.desktopIn(coached.state)
                overlay: null
            }
            BarCoachMark {
                anchors.horizontalCenter: parent.horizontalCenter
                detail: words.coachDetail
                DesktopOverlayPresenter { id: words; desktop: bar.controller }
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
            title: "Bar"
            Bar { name: "first visit"; state: "welcome" }
            Bar { name: "finishing set-up"; state: "setup" }
            Bar { name: "signed out after set-up"; state: "signedOut" }
            Bar { name: "signed in, idle"; state: "idle" }
            Bar { name: "live"; state: "live" }
        }

        Section {
            title: "Menu"
            Row {
                spacing: 24
                OpenMenu { name: "signed in, e-mail not confirmed"; state: "unconfirmed" }
                OpenMenu { name: "live"; state: "live" }
                OpenMenu { name: "signed out"; state: "setup" }
            }
        }

        Section {
            title: "Coach mark"
            Coached { name: "after set-up, signed in"; state: "hint" }
            Coached { name: "finish later"; state: "hintLater" }
        }

        Section {
            title: "Panel header"
            Specimen {
                name: "setting up"
                Header { controller: OverlayRig.desktopIn("setup") }
            }
            Specimen {
                name: "signing in"
                Header { controller: OverlayRig.desktopIn("signedOut") }
            }
        }
    }
}
