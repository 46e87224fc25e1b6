import QtQuick
import Cadro.Toolkit
import Cadro.Overlay
import Cadro.OverlayRig
import "../../toolkit/gallery"

// The bar in each state a user meets it in, and the whole overlay root during a live
// meeting with a suggestion dropped under the bar, over staged desktop controllers.
Item {
    id: sheet
    width: 1000
    height: content.implicitHeight + 48

    component BarSpecimen: Specimen {
        id: specimen
        property string state
        cellWidth: 940
        BarView {
            controller: OverlayRig.desktopIn(specimen.state)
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
            BarSpecimen { name: "first visit"; state: "welcome" }
            BarSpecimen { name: "setting up"; state: "setup" }
            BarSpecimen { name: "signed out after setting up"; state: "signedOut" }
            BarSpecimen { name: "signed in, between meetings"; state: "idle" }
            BarSpecimen { name: "live"; state: "live" }
            BarSpecimen { name: "meeting complete"; state: "complete" }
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
                        desktop: OverlayRig.desktopIn("live")
                        overlay: null
                    }
                }
            }
        }
    }
}
