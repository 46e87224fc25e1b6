import QtQuick
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Home
import Cadro.TestRig
import "../../toolkit/gallery"
import "../fixtures/HomeFixtures.js" as Fixtures

// The home page over staged desktops, its whole height shown: full data, a user without
// analyzed calls, a failed first load, and the large-text layouts.
Item {
    id: sheet
    width: 4 * 600 + 48
    height: content.implicitHeight + 48

    DesktopRig { id: fullRig; state: DesktopRig.SignedIn }
    DesktopRig { id: emptyRig; state: DesktopRig.SignedIn }
    DesktopRig { id: failedRig; state: DesktopRig.SignedIn }
    DesktopRig { id: largeRig; state: DesktopRig.SignedIn }

    // Every page past its placeholder, with nothing left to answer (see the snapshot tool).
    function isReady() {
        return [fullPage, emptyPage, failedPage, largePage].every(page => page.loaded)
            && [fullRig, emptyRig, failedRig, largeRig].every(rig => rig.networkIdle())
    }

    component Page: Specimen {
        id: specimen

        property DesktopRig rig
        property int status: 200
        property string body
        property real textScale: 1
        readonly property bool loaded: loader.item !== null && loader.item.dashboard.body !== HomeModel.Skeleton

        cellWidth: 576

        Rectangle {
            width: 576
            height: loader.height + 16
            radius: PanelMetrics.radiusPanel
            color: Theme.paper

            Loader {
                id: loader
                x: 8
                y: 8
                active: false
                PanelMetrics.capsPageHeight: false
                PanelMetrics.textScale: specimen.textScale
                sourceComponent: HomeSection {
                    width: 560
                    page: specimen.rig.desktop.panelController.currentPage()
                    model: specimen.rig.desktop.appPanel
                    controller: specimen.rig.desktop
                }
            }
        }
        Component.onCompleted: {
            rig.answer("GET", "/home", status, body)
            rig.desktop.openApp(AppSection.Home)
            loader.active = true
        }
    }

    Column {
        id: content
        x: 24
        y: 32
        width: sheet.width - 48

        Section {
            title: "Home page"
            Page { id: fullPage; name: "full data"; rig: fullRig; body: Fixtures.full() }
            Page { id: emptyPage; name: "no analyzed calls"; rig: emptyRig; body: Fixtures.empty() }
            Page { id: failedPage; name: "the first load failed"; rig: failedRig; status: 500; body: JSON.stringify({ detail: "Couldn't reach the server." }) }
            Page { id: largePage; name: "large text (1.25)"; rig: largeRig; body: Fixtures.full(); textScale: 1.25 }
        }
    }
}
