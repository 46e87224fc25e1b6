import QtQuick
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.PanelView
import Cadro.TestRig
import "../../toolkit/gallery"

// The Meetings page in the main panel over staged desktops: a list over three days (one
// meeting without a start), an empty list, a first load that failed, and the list in the
// narrowest panel; then the rows and mode chips on their own.
Item {
    id: sheet
    width: 1900
    // The panels grow once their lists arrive, after the window took its size.
    height: Math.max(1500, content.implicitHeight + 48)

    DesktopRig { id: listing; state: DesktopRig.SignedIn }
    DesktopRig { id: empty; state: DesktopRig.SignedIn }
    DesktopRig { id: failing; state: DesktopRig.SignedIn }
    DesktopRig { id: narrow; state: DesktopRig.SignedIn }

    // Drawn once every desktop's list load has ended: on a busy machine it takes a while.
    function isReady() {
        return [listing, empty, failing, narrow].every(rig => rig.networkIdle()
                                                       && rig.desktop.appPanel.sessionsState.kind !== LoadState.Loading)
    }

    function ago(hours) {
        return new Date(Date.now() - hours * 3600 * 1000).toISOString()
    }

    readonly property string meetings: JSON.stringify([
        { id: "m1", mode: "sales", title: "Acme renewal", started_at: ago(1), duration_seconds: 1530, signal_count: 12 },
        { id: "m2", mode: "coldcalling", started_at: ago(3), duration_seconds: 45 },
        { id: "m3", mode: "sales", title: "Globex pricing follow-up with the finance team and their new CFO",
          started_at: ago(30), duration_seconds: 3600, signal_count: 3 },
        { id: "m4", mode: "discovery call", title: "Initech intro", started_at: ago(24 * 9), duration_seconds: 5430 },
        { id: "m5", mode: "sales", title: "Imported call", duration_seconds: 600 }
    ])

    component Panel: Specimen {
        id: specimen
        property DesktopRig rig
        property real offeredWidth: 540
        // The answers the service gives to the list, as [status, body] pairs.
        property var answers: []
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
            for (const answer of specimen.answers)
                specimen.rig.answer("GET", "/sessions", answer[0], answer[1])
            specimen.rig.desktop.openApp(AppSection.Sessions)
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
            title: "Meetings"
            Panel {
                name: "a list"
                rig: listing
                answers: [[200, sheet.meetings]]
            }
            Panel {
                name: "empty"
                rig: empty
                answers: [[200, "[]"]]
            }
            Panel {
                name: "the first load failed"
                rig: failing
                answers: [[503, JSON.stringify({ detail: "The service is busy. Try again in a minute." })],
                          [503, JSON.stringify({ detail: "The service is busy. Try again in a minute." })]]
            }
            Panel {
                name: "a list, offered 300 wide"
                rig: narrow
                offeredWidth: 300
                answers: [[200, sheet.meetings]]
            }
        }

        Section {
            title: "Rows and chips"
            Specimen {
                name: "a row with its day"
                // The first meeting of the listing desktop, with its day.
                Repeater {
                    model: SessionListModel { panel: listing.panel; limit: 1 }
                    SessionRow {
                        required property sessionSummary sessionSummary
                        width: 420
                        showsDay: true
                        session: sessionSummary
                    }
                }
            }
            Specimen {
                name: "mode chips"
                Row {
                    spacing: 8
                    ModeChip { mode: "sales" }
                    ModeChip { mode: "coldcalling" }
                    ModeChip { mode: "discovery call" }
                }
            }
        }
    }
}
