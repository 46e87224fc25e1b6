import QtQuick
import QtTest
import Cadro.Toolkit
import Cadro.Panel
import Cadro.History
import Cadro.TestRig

// The Meetings page over signed-in desktops of the rig: a failed first load and its
// Retry, and deleting a meeting through its row's context menu and the question.
Item {
    id: stage
    width: 700
    height: 800

    DesktopRig { id: failing; state: DesktopRig.SignedIn }
    DesktopRig { id: listing; state: DesktopRig.SignedIn }

    Component {
        id: pageComponent
        SessionsSection { width: 520 }
    }

    TestCase {
        name: "SessionsSection"
        when: windowShown && failing.staged && listing.staged

        readonly property string twoMeetings: JSON.stringify([
            { id: "m1", mode: "sales", title: "Acme renewal", started_at: new Date().toISOString(),
              duration_seconds: 754, signal_count: 12 },
            { id: "m2", mode: "coldcalling", duration_seconds: 30 }
        ])

        function pageOver(rig) {
            rig.desktop.appPanel.select(AppSection.Sessions)
            const page = createTemporaryObject(pageComponent, stage, {
                page: rig.desktop.panelController.currentPage(),
                model: rig.desktop.appPanel,
                controller: rig.desktop
            })
            verify(page)
            return page
        }

        function part(page, name) {
            const item = findChild(page, name)
            verify(item, name)
            return item
        }

        function test_retryAfterAFailedFirstLoad() {
            failing.answer("GET", "/sessions", 503, JSON.stringify({ detail: "Meetings are resting" }))
            const page = pageOver(failing)
            tryCompare(part(page, "failureMessage"), "text", "Meetings are resting")
            verify(part(page, "loadStatus").visible)
            verify(!part(page, "emptyText").visible)

            failing.answer("GET", "/sessions", 200, twoMeetings)
            mouseClick(part(page, "retryButton"))
            tryVerify(() => findChild(page, "session-m1") !== null)
            verify(!part(page, "loadStatus").visible)
            compare(failing.requestCount("GET", "/sessions"), 2)
            compare(part(page, "session-m1").Accessible.name, "Acme renewal")
        }

        function test_deleteFromTheContextMenu() {
            listing.answer("GET", "/sessions", 200, twoMeetings)
            const page = pageOver(listing)
            tryVerify(() => findChild(page, "session-m2") !== null)
            // Today's meeting leads; the one without a start is under "Earlier".
            const days = part(page, "days")
            compare(days.count, 2)
            compare(findChild(days.itemAt(0), "dayHeading").text, "Today")
            compare(findChild(days.itemAt(1), "dayHeading").text, "Earlier")

            // Declined: nothing is sent.
            const row = part(page, "session-m2")
            mouseClick(row, row.width / 2, row.height / 2, Qt.RightButton)
            const menu = part(page, "rowMenu")
            tryCompare(menu, "opened", true)
            compare(listing.panel.path.length, 0, "a right click opens no meeting")
            keyClick(Qt.Key_Escape)
            tryCompare(menu, "visible", false)
            mouseClick(row, row.width / 2, row.height / 2, Qt.RightButton)
            tryCompare(menu, "opened", true)
            mouseClick(menu.itemAt(0))
            tryCompare(menu, "visible", false)
            compare(listing.alertsShown, ["Delete this session?"])
            compare(listing.requestCount("DELETE", "/sessions/m2"), 0)

            // Confirmed and refused by the server: the row stays, the failure shows.
            listing.answer("DELETE", "/sessions/m2", 500, "")
            listing.answerAlerts([true])
            mouseClick(row, row.width / 2, row.height / 2, Qt.RightButton)
            tryCompare(menu, "opened", true)
            mouseClick(menu.itemAt(0))
            tryCompare(menu, "visible", false)
            tryCompare(part(page, "deleteError"), "visible", true)
            compare(part(page, "deleteError").text, "Couldn't delete the session: Request failed (500)")
            verify(findChild(page, "session-m2") !== null)

            // Confirmed: the row and its day go, the error clears, the list is not fetched again.
            listing.answer("DELETE", "/sessions/m2", 204, "")
            listing.answerAlerts([true])
            mouseClick(row, row.width / 2, row.height / 2, Qt.RightButton)
            tryCompare(menu, "opened", true)
            mouseClick(menu.itemAt(0))
            tryVerify(() => findChild(page, "session-m2") === null)
            tryCompare(days, "count", 1)
            tryCompare(part(page, "deleteError"), "visible", false)
            compare(listing.requestCount("GET", "/sessions"), 1)
            tryVerify(() => listing.networkIdle())
        }
    }
}
