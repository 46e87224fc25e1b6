import QtQuick
import QtTest
import Cadro.Toolkit
import Cadro.Panel
import Cadro.History
import Cadro.TestRig

// The Meetings page over signed-in desktops of the rig: a failed first load and its
// Retry, deleting a meeting through its row's context menu and the question, and a year
// of meetings, of which only the rows shown are built (and read out) while Tab walks them
// all and the page comes to rest after the walk.
Item {
    id: stage
    width: 700
    height: 800

    DesktopRig { id: failing; state: DesktopRig.SignedIn }
    DesktopRig { id: listing; state: DesktopRig.SignedIn }
    DesktopRig { id: year; state: DesktopRig.SignedIn }

    // The window's frames, and when the last one was.
    property int frames: 0
    property real lastFrameAt: 0
    Connections {
        target: stage.Window.window
        function onFrameSwapped() {
            stage.frames += 1
            stage.lastFrameAt = Date.now()
        }
    }

    Component {
        id: pageComponent
        SessionsSection { width: 520 }
    }

    TestCase {
        name: "SessionsSection"
        when: windowShown && failing.staged && listing.staged && year.staged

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

        // The heading shown above row `index` of the list, or "" when none shows.
        function headingOf(list, index) {
            const heading = findChild(list.itemAtIndex(index), "dayHeading")
            verify(heading)
            return heading.visible ? heading.text : ""
        }

        // True when all of `item` shows in the list's scroll area.
        function shows(list, item) {
            const top = item.mapToItem(list, 0, 0).y
            return top >= 0 && top + item.height <= list.height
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
            const days = page.rows
            compare(days.count, 2)
            compare(headingOf(days, 0), "Today")
            compare(headingOf(days, 1), "Earlier")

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

        function test_aYearOfMeetingsBuildsOnlyTheRowsShownAndTabWalksThemAll() {
            const meetings = []
            for (let i = 0; i < 1000; ++i)
                meetings.push({ id: "y" + i, mode: "sales", title: "Meeting " + i,
                                started_at: new Date(Date.now() - i * 9 * 3600 * 1000).toISOString(),
                                duration_seconds: 600 })
            year.answer("GET", "/sessions", 200, JSON.stringify(meetings))
            const page = pageOver(year)
            const days = page.rows
            tryCompare(days, "count", 1000)
            tryVerify(() => findChild(page, "session-y5") !== null)
            // A screenful of the 500 high scroll area, not a thousand.
            verify(days.contentItem.children.length < 30, days.contentItem.children.length)
            verify(findChild(page, "session-y999") === null)
            compare(days.Accessible.name, "Meetings")
            compare(part(page, "session-y3").Accessible.name, "Meeting 3")
            // Each day's first row carries its heading, the others none.
            compare(headingOf(days, 0), "Today")
            let next = 1
            while (headingOf(days, next) === "")
                ++next
            verify(next <= 3, next)
            compare(headingOf(days, next), "Yesterday")

            // Into the list, Tab walks the rows in order, the page following the focus.
            days.forceActiveFocus(Qt.TabFocusReason)
            verify(part(page, "session-y0").activeFocus)
            for (let i = 1; i <= 40; ++i) {
                keyClick(Qt.Key_Tab)
                const row = findChild(page, "session-y" + i)
                verify(row && row.activeFocus, "row " + i)
                verify(shows(days, row), "row " + i + " shows")
                // A row made again for another meeting names that one.
                compare(row.Accessible.name, "Meeting " + i)
            }
            verify(days.contentY > 0)
            for (let i = 39; i >= 0; --i) {
                keyClick(Qt.Key_Backtab)
                const row = findChild(page, "session-y" + i)
                verify(row && row.activeFocus, "row " + i)
                verify(shows(days, row), "row " + i + " shows")
            }
            // Arrows leave the focus where it is.
            keyClick(Qt.Key_Down)
            verify(part(page, "session-y0").activeFocus)

            // After the walk the page comes to rest: the view still, its indicator faded,
            // and no frame rendered once what the walk started has played out.
            tryVerify(() => !days.moving && !days.flicking && !days.dragging)
            tryVerify(() => Date.now() - stage.lastFrameAt > 500, 15000, "still rendering")
            const settled = stage.frames
            const y = days.contentY
            wait(1500)
            compare(stage.frames, settled, "frames at rest")
            compare(days.contentY, y)

            // The last row is reached and shown, and Tab
            // leaves the list for the footer.
            page.focusRow(999)
            verify(part(page, "session-y999").activeFocus)
            verify(shows(days, part(page, "session-y999")))
            // The rows passed are let go or kept aside for reuse: a few screenfuls at most.
            verify(days.contentItem.children.length < 40, days.contentItem.children.length)
            // Those kept aside leave the accessibility tree: a screen reader meets the
            // meetings shown, each once, and none that scrolled away under its old name.
            const named = AccessibleTree.names(days).filter(name => name.startsWith("Meeting "))
            verify(named.indexOf("Meeting 999") >= 0, named.join(", "))
            verify(named.every(name => Number(name.substring(8)) > 950), named.join(", "))
            compare(new Set(named).size, named.length)
            keyClick(Qt.Key_Tab)
            verify(part(page, "refreshButton").activeFocus)
        }
    }
}
