import QtQuick
import Cadro.Toolkit
import Cadro.Overlay
import Cadro.Onboarding
import Cadro.TestRig
import "../../toolkit/gallery"

// The bar in each state a user meets it in, and the whole overlay root during a live
// meeting with a suggestion dropped under the bar, over staged desktop controllers.
Item {
    id: sheet
    width: 1000
    height: content.implicitHeight + 48

    DesktopRig { id: welcome; state: DesktopRig.SignedOut }
    DesktopRig { id: setup; state: DesktopRig.SignedOut; onboardingStep: OnboardingStep.Challenges }
    DesktopRig { id: signedOut; state: DesktopRig.SignedOut; onboarded: true }
    DesktopRig { id: idle; state: DesktopRig.SignedIn }
    DesktopRig { id: live; state: DesktopRig.LiveMeeting }
    DesktopRig { id: ended; state: DesktopRig.Ended }

    component BarSpecimen: Specimen {
        id: specimen
        property DesktopRig rig
        cellWidth: 940
        BarView {
            controller: specimen.rig.desktop
            overlay: null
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
            BarSpecimen { name: "first visit"; rig: welcome }
            BarSpecimen { name: "setting up"; rig: setup }
            BarSpecimen { name: "signed out after setting up"; rig: signedOut }
            BarSpecimen { name: "signed in, between meetings"; rig: idle }
            BarSpecimen { name: "live"; rig: live }
            BarSpecimen { name: "meeting complete"; rig: ended }
        }

        Section {
            title: "Overlay during a live meeting"
            Specimen {
                name: "a suggestion dropped under the bar"
                cellWidth: 960
                Item {
                    width: 960
                    height: 420
                    clip: true
                    DesktopOverlayView {
                        anchors.fill: parent
                        desktop: live.desktop
                        overlay: null
                    }
                }
            }
        }
    }
}
