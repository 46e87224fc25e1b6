import QtQuick
import QtTest
import Cadro.Toolkit
import Cadro.Practice
import Cadro.PracticePages
import Cadro.TestRig

// The live practice page over practices started on signed-in desktops of the rig, the
// server's side played on the rig's test socket: the question before ending, a start
// cancelled while it connects, and the way back from a failure. Each test has a desktop
// of its own.
Item {
    id: stage
    width: 600
    height: 900

    Component {
        id: liveComponent
        PracticeLivePage { width: 520 }
    }

    DesktopRig { id: endRig; state: DesktopRig.SignedIn }
    DesktopRig { id: cancelRig; state: DesktopRig.SignedIn }
    DesktopRig { id: failRig; state: DesktopRig.SignedIn }

    TestCase {
        name: "PracticeLivePage"
        when: windowShown && endRig.staged && cancelRig.staged && failRig.staged

        // Starts a practice on `rig` and returns its page once the practice is starting.
        function startPractice(rig) {
            rig.answer("GET", "/practice/scenarios", 200,
                       JSON.stringify([{ id: "a", title: "Cold call", description: "", user_defined: false }]))
            rig.answer("GET", "/practice/personalities", 200, "[]")
            rig.answer("GET", "/practice/voices", 200, "{}")
            verify(rig.loadPractice())
            rig.answer("POST", "/practice/sessions", 200,
                       JSON.stringify({ session_id: "ps1", ws_token: "tok", voice_pipeline: "standard",
                                        scenario: { id: "a", title: "Cold call" } }))
            rig.practice.start()
            const page = createTemporaryObject(liveComponent, stage, { practice: rig.practice })
            verify(page)
            tryCompare(rig.practice, "starting", false)
            compare(rig.practice.session.phase.kind, PracticePhase.Starting)
            return page
        }
        function goLive(rig) {
            verify(rig.says(JSON.stringify({ type: "status", status: "listening" })))
            compare(rig.practice.session.phase.kind, PracticePhase.Live)
        }
        // Clicks a control once it shows and its row has placed it (a footer lays out a
        // control that has just appeared on its next polish).
        function click(item) {
            tryVerify(() => item.visible, 5000, item.objectName + " never showed")
            waitForItemPolished(item.parent)
            mouseClick(item)
        }
        function part(parent, name) {
            const item = findChild(parent, name)
            verify(item, name)
            return item
        }

        function test_endAsksKeepGoingTakesItBackAndEndAgainEnds() {
            const page = startPractice(endRig)
            goLive(endRig)
            const end = part(page, "endButton")
            compare(end.title, "End")
            verify(part(page, "muteButton").enabled)
            compare(part(page, "callTitle").text, "Cold call")
            compare(part(page, "statusLine").text, "Your turn")

            // Words on the way show in the interim row, even when they are only spaces.
            const interim = part(page, "interimRow")
            verify(!interim.visible)
            verify(endRig.says(JSON.stringify({ type: "transcript", text: "   ", is_final: false, speaker: 1 })))
            tryVerify(() => interim.visible)

            click(end)
            const question = part(page, "endQuestion")
            tryVerify(() => question.visible)
            compare(end.title, "End")
            verify(!part(page, "muteButton").visible)
            compare(endRig.practice.session.phase.kind, PracticePhase.Live)

            click(part(page, "keepGoingButton"))
            tryVerify(() => !question.visible)
            verify(part(page, "muteButton").visible)
            compare(endRig.practice.session.phase.kind, PracticePhase.Live)

            click(end)
            tryVerify(() => question.visible)
            endRig.answer("POST", "/practice/sessions/ps1/finish", 200,
                          JSON.stringify({ went_well: ["Clear opener"], try_next: [], suggested_phrase: "" }))
            click(end)
            tryCompare(endRig.practice.session.phase, "kind", PracticePhase.Ending)
            verify(part(page, "waitingBlock").visible)
            verify(!part(page, "callBlock").visible)
            verify(!end.visible)
            verify(!question.visible)

            verify(endRig.says(JSON.stringify({ type: "status", status: "stopped" })))
            tryCompare(endRig.practice.session.phase, "kind", PracticePhase.Feedback)
            compare(endRig.requestCount("POST", "/practice/sessions/ps1/finish"), 1)
            compare(endRig.alertsShown.length, 0)
        }

        function test_cancelWhileStartingStopsAtOnce() {
            const page = startPractice(cancelRig)
            compare(part(page, "statusLine").text, "Connecting\u2026")
            verify(!part(page, "muteButton").enabled)
            const cancel = part(page, "endButton")
            compare(cancel.title, "Cancel")

            click(cancel)
            // No question, no wait: the practice is abandoned by the click itself.
            compare(cancelRig.practice.session.phase.kind, PracticePhase.Idle)
            compare(cancelRig.practice.routeKey, "setup")
            compare(cancelRig.alertsShown.length, 0)
            compare(cancelRig.requestCount("POST", "/practice/sessions/ps1/finish"), 0)
        }

        function test_backToSetupLeavesTheFailureButNotItsPhase() {
            const page = startPractice(failRig)
            goLive(failRig)
            verify(failRig.dropsConnection())
            tryCompare(failRig.practice.session.phase, "kind", PracticePhase.Failed)
            verify(part(page, "failureBlock").visible)
            verify(!part(page, "callBlock").visible)
            compare(part(page, "failureMessage").text, failRig.practice.session.phase.failureMessage)
            verify(part(page, "failureMessage").text.length > 0)
            compare(failRig.practice.routeKey, "failed")

            click(part(page, "backButton"))
            verify(failRig.practice.resultDismissed)
            compare(failRig.practice.routeKey, "setup")
            compare(failRig.practice.session.phase.kind, PracticePhase.Failed)
        }
    }
}
