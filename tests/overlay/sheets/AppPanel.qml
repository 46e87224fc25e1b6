import QtQuick
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.PanelView
import Cadro.TestRig
import "../../toolkit/gallery"

// The main panel over staged desktop controllers with the pages not built yet: a section
// (Home) and a pushed page (a meeting), at the bar's usual width and at the least width.
Item {
    id: sheet
    width: 1200
    height: content.implicitHeight + 48

    DesktopRig { id: idle; state: DesktopRig.SignedIn }
    DesktopRig { id: ended; state: DesktopRig.Ended }

    component Panel: Specimen {
        id: specimen
        property DesktopRig rig
        property real offeredWidth: 540
        // Puts the staged controller's panel model on the page shown.
        property var prepare: function (model) {}
        // Built once the model shows the page, so that it opens there without moving.
        Loader {
            id: loader
            active: false
            x: 16
            y: 8
            sourceComponent: AppPanelView {
                model: specimen.rig.desktop.appPanel
                controller: specimen.rig.desktop
                offeredWidth: specimen.offeredWidth
            }
        }
        Item { y: loader.height + 8; width: loader.width + 32; height: 16 }
        Component.onCompleted: {
            specimen.prepare(specimen.rig.desktop.appPanel)
            loader.active = true
        }
    }

    Column {
        id: content
        x: 24
        y: 32
        width: sheet.width - 48
        spacing: 34

        Section {
            title: "Main panel"
            Panel {
                name: "a section: Home"
                rig: idle
            }
            Panel {
                name: "a pushed page, offered 300 wide"
                rig: ended
                offeredWidth: 300
                prepare: function (model) {
                    if (model.path.length === 0)
                        model.push(PanelValues.sessionDetail("m1", false))
                }
            }
        }
    }
}
