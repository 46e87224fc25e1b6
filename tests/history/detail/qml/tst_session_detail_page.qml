import QtQuick
import QtTest
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.PanelView
import Cadro.TestRig

// A meeting's page in the main panel of a signed-in desktop, under the pointer: the
// reason field of a "not helpful" vote, the feedback chips and buttons while a submit
// runs, "Copied" on the manual clock, and the delete.
Item {
    id: stage
    width: 700
    height: 900

    Component {
        id: viewComponent
        AppPanelView { x: 10; y: 10 }
    }

    DesktopRig { id: rig; state: DesktopRig.SignedIn }

    TestCase {
        name: "SessionDetailPage"
        when: windowShown && rig.staged

        readonly property var desktop: rig.desktop

        function cleanup() {
            rig.releaseAnswers()
            tryVerify(() => rig.networkIdle(), 5000, "a request of the page is still in flight")
            desktop.showBar()
        }

        // The meeting m1 (two suggestions, s2 with a stored "down"), its page opened from
        // the meetings list, loaded with a catalogue of two choices per question.
        function openMeeting(review) {
            rig.answer("GET", "/sessions/m1", 200, JSON.stringify({
                id: "m1", mode: "sales", title: "Intro call", duration_seconds: 1440,
                summary: { overview: "Acme wants a pilot.", next_steps: ["Send the plan"] },
                signals: [{ id: "s1", suggestion: "Ask about the deadline", context: "Deadline" },
                          { id: "s2", suggestion: "Name the price", context: "", vote: "down" }]
            }))
            rig.answer("GET", "/setup-options", 200, JSON.stringify({
                feedback_quality_options: [{ id: "q1", label: "Very useful" }, { id: "q2", label: "Somewhat" }],
                feedback_outcomes_by_mode: { "default": [{ id: "o1", label: "Next meeting" }, { id: "o2", label: "Lost" }] }
            }))
            desktop.openApp(AppSection.Sessions)
            desktop.appPanel.push(PanelValues.sessionDetail("m1", review === true))
            const view = createTemporaryObject(viewComponent, stage, { model: desktop.appPanel, controller: desktop,
                                                                       offeredWidth: 560 })
            verify(view)
            tryVerify(() => part(view, "review").visible, 5000, "the page shows its feedback card")
            tryVerify(() => rig.networkIdle(), 5000)
            return view
        }
        function part(parent, name) {
            const item = findChild(parent, name)
            verify(item, name)
            return item
        }
        function click(item) {
            tryVerify(() => item.visible && item.width > 0)
            mouseClick(item)
        }
        function pageModel(view) {
            return part(view, "row-s1").detail
        }

        // The page deletes as the meetings page does: one question, a refusal told on the
        // page, and the page left once the meeting is gone.
        function test_deleteRunsAsOnTheMeetingsPage() {
            const view = openMeeting()
            const alerts = rig.alertsShown.length
            rig.answerAlerts([true, true])
            rig.answer("DELETE", "/sessions/m1", 404, JSON.stringify({ detail: "Session not found" }))
            click(part(view, "delete"))
            tryCompare(part(view, "deleteError"), "text", "Couldn't delete the session: Session not found")
            compare(rig.alertsShown.length, alerts + 1)
            compare(rig.alertsShown[alerts], "Delete this session?")
            compare(desktop.appPanel.path.length, 1)

            rig.answer("DELETE", "/sessions/m1", 204, "")
            click(part(view, "delete"))
            tryVerify(() => desktop.appPanel.path.length === 0, 5000)
            compare(rig.alertsShown.length, alerts + 2)
        }

        function test_theReasonFieldShowsOnlyWhileTheVoteIsDown() {
            const view = openMeeting()
            const row = part(view, "row-s1")
            const reason = part(row, "reason")
            compare(reason.visible, false)
            // A stored "down" shows its field at once.
            tryCompare(part(part(view, "row-s2"), "reason"), "opacity", 1)

            click(part(row, "notHelpful"))
            tryCompare(reason, "opacity", 1)
            compare(reason.text, "")
            mouseClick(reason)
            keyClick(Qt.Key_L)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_T)
            keyClick(Qt.Key_E)
            compare(pageModel(view).reasons["s1"], "late")

            // Helpful instead: the field leaves and its reason with it.
            click(part(row, "helpful"))
            tryCompare(reason, "visible", false)
            verify(pageModel(view).reasons["s1"] === undefined)
            click(part(row, "notHelpful"))
            tryCompare(reason, "opacity", 1)
            compare(reason.text, "")
        }

        // Opened to review the call, the page brings the highlighted card into view.
        function reviewMeeting() {
            const view = openMeeting(true)
            const card = part(view, "review")
            verify(card.highlighted)
            const scroller = part(view, "scrollArea")
            // Where the scroll ends: the card's top at the top, or the end of the content.
            const settled = () => {
                const top = card.mapToItem(scroller.contentItem, 0, 0).y
                return Math.abs(scroller.contentY - Math.min(top, scroller.contentHeight - scroller.height)) < 0.5
            }
            tryVerify(() => scroller.contentY > 0 && settled(), 5000, "the feedback card is scrolled to")
            const submit = part(view, "submit")
            verify(submit.mapToItem(scroller, 0, submit.height).y <= scroller.height)
            return view
        }

        function test_chipsToggleAndSubmitNeedsBoth() {
            const view = reviewMeeting()
            const q1 = part(view, "chip-q1")
            const submit = part(view, "submit")
            const skip = part(view, "skip")
            compare(submit.enabled, false)
            compare(skip.enabled, true)
            click(part(q1, "chipMain"))
            tryCompare(q1, "selected", true)
            click(part(part(view, "chip-o1"), "chipMain"))
            tryCompare(submit, "enabled", true)
            // A second press takes the choice back.
            click(part(q1, "chipMain"))
            tryCompare(q1, "selected", false)
            compare(submit.enabled, false)
        }

        function test_bothButtonsWaitWhileSubmittingAndTheChipsStillReact() {
            const view = reviewMeeting()
            click(part(part(view, "chip-q1"), "chipMain"))
            click(part(part(view, "chip-o1"), "chipMain"))
            rig.answerLater("POST", "/sessions/m1/feedback", 200, "{}")
            const submit = part(view, "submit")
            const skip = part(view, "skip")
            click(submit)
            tryCompare(submit, "enabled", false)
            compare(skip.enabled, false)
            verify(part(view, "progress").visible)
            const q2 = part(view, "chip-q2")
            click(part(q2, "chipMain"))
            tryCompare(q2, "selected", true)

            rig.releaseAnswers()
            tryCompare(part(view, "thanks"), "visible", true)
            compare(part(view, "form").visible, false)
            compare(rig.requestCount("POST", "/sessions/m1/suggestion-ratings"), 0)
        }

        function test_copiedShowsTwoSecondsFromTheFirstOfTwoPresses() {
            const view = openMeeting()
            const copy = part(view, "copy")
            compare(copy.title, "Copy summary")
            click(copy)
            compare(copy.title, "Copied")
            rig.advance(1000)
            click(copy)
            rig.advance(999)
            compare(copy.title, "Copied")
            rig.advance(1)
            compare(copy.title, "Copy summary")
            rig.advance(1000)
            compare(copy.title, "Copy summary")
        }
    }
}
