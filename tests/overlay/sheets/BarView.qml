import QtQuick
import Cadro.Toolkit
import Cadro.Shell
import Cadro.Overlay
import Cadro.Onboarding
import Cadro.TestRig
import "../../toolkit/gallery"

// The bar in the states a user meets it in, its menu open, the coach mark under the
// bar with the pulsing ring, and the panel header, over staged desktop controllers.
Item {
    id: sheet
    width: 1000
    height: content.implicitHeight + 48

    DesktopRig { id: welcome; state: DesktopRig.SignedOut }
    DesktopRig { id: setup; state: DesktopRig.SignedOut; onboardingStep: OnboardingStep.Challenges }
    DesktopRig { id: signedOut; state: DesktopRig.SignedOut; onboarded: true }
    DesktopRig { id: idle; state: DesktopRig.SignedIn }
    DesktopRig { id: unconfirmed; state: DesktopRig.SignedIn; emailConfirmed: false }
    DesktopRig { id: live; state: DesktopRig.LiveMeeting }
    DesktopRig { id: hint; state: DesktopRig.SignedIn }
    DesktopRig { id: hintLater; state: DesktopRig.SignedOut; onboardingStep: OnboardingStep.Challenges }
    Component.onCompleted: {
        hint.desktop.barHint = Desktop.Start
        hintLater.desktop.barHint = Desktop.FinishLater
    }

    component Bar: Specimen {
        id: specimen
        property DesktopRig rig
        cellWidth: 940
        BarView {
            controller: specimen.rig.desktop
            overlay: null
        }
    }

    // A menu opened over a cell tall enough to hold it: a popup draws outside its parent.
    component OpenMenu: Specimen {
        id: menuSpecimen
        property DesktopRig rig
        cellWidth: 300
        Item {
            id: menuHost
            width: 300
            height: 330
            BarMenu {
                id: menu
                x: 260
                y: 6
                controller: menuSpecimen.rig.desktop
            }
            // Opened once the sheet stands in its window (the rigs run the event loop while
            // the sheet is still being made).
            Timer {
                interval: 1
                running: menuHost.Window.window !== null
                onTriggered: menu.openMenu()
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
        property DesktopRig rig
        cellWidth: 940
        Column {
            spacing: 6
            BarView {
                id: bar
                anchors.horizontalCenter: parent.horizontalCenter
                controller: coached.rig.desktop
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
            Bar { name: "first visit"; rig: welcome }
            Bar { name: "finishing set-up"; rig: setup }
            Bar { name: "signed out after set-up"; rig: signedOut }
            Bar { name: "signed in, idle"; rig: idle }
            Bar { name: "live"; rig: live }
        }

        Section {
            title: "Menu"
            Row {
                spacing: 24
                OpenMenu { name: "signed in, e-mail not confirmed"; rig: unconfirmed }
                OpenMenu { name: "live"; rig: live }
                OpenMenu { name: "signed out"; rig: setup }
            }
        }

        Section {
            title: "Coach mark"
            Coached { name: "after set-up, signed in"; rig: hint }
            Coached { name: "finish later"; rig: hintLater }
        }

        Section {
            title: "Panel header"
            Specimen {
                name: "setting up"
                Header { controller: setup.desktop }
            }
            Specimen {
                name: "signing in"
                Header { controller: signedOut.desktop }
            }
        }
    }
}
