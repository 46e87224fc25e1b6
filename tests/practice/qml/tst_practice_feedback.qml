import QtQuick
import QtTest
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Practice
import Cadro.PracticePages
import Cadro.TestRig

// The feedback page over a practice run to its feedback on the rig: Copy writes the
// clipboard every time and keeps reading "Copied"; Done and Practice again leave the
// result, and the next page starts with "Copy" again.
Item {
    id: stage
    width: 600
    height: 800

    Component {
        id: feedbackComponent
        PracticeFeedbackPage { width: 520 }
    }
    // Reads the clipboard back, and writes something else on it between two copies.
    TextEdit { id: clipboard; visible: false }

    DesktopRig { id: rig; state: DesktopRig.SignedIn }

    TestCase {
        name: "PracticeFeedbackPage"
        when: windowShown && rig.staged

        readonly property string phrase: "Would a pilot on one team help?"

        function initTestCase() {
            rig.answer("GET", "/practice/scenarios", 200,
                       JSON.stringify([{ id: "a", title: "Cold call", description: "", user_defined: false }]))
            rig.answer("GET", "/practice/personalities", 200, "[]")
            rig.answer("GET", "/practice/voices", 200, "{}")
            verify(rig.loadPractice())
        }
        function runToFeedback(feedback) {
            verify(rig.runPracticeToFeedback(JSON.stringify(feedback)))
            compare(rig.practice.routeKey, "feedback")
        }
        function part(parent, name) {
            const item = findChild(parent, name)
            verify(item, name)
            return item
        }
        function pasted() {
            clipboard.text = ""
            clipboard.paste()
            return clipboard.text
        }
        function overwriteClipboard(text) {
            clipboard.text = text
            clipboard.selectAll()
            clipboard.copy()
        }

        function test_copyWritesTheClipboardEachTimeAndKeepsReadingCopied() {
            runToFeedback({ went_well: ["Clear opener", "Clear opener"], try_next: [], suggested_phrase: phrase })
            const page = createTemporaryObject(feedbackComponent, stage, { practice: rig.practice })
            verify(page)
            // Equal items each get a row; an empty list draws no section.
            verify(part(page, "wentWell").visible)
            compare(part(page, "wentWell").items.length, 2)
            verify(!part(page, "tryNext").visible)

            const copy = part(page, "copyButton")
            compare(copy.title, "Copy")
            mouseClick(copy)
            compare(copy.title, "Copied")
            compare(pasted(), phrase)

            overwriteClipboard("something else")
            compare(pasted(), "something else")
            mouseClick(copy)
            compare(copy.title, "Copied")
            compare(pasted(), phrase)
        }

        function test_doneAndPracticeAgainLeaveTheResult_data() {
            return [{ tag: "Done", button: "doneButton" }, { tag: "Practice again", button: "practiceAgainButton" }]
        }
        function test_doneAndPracticeAgainLeaveTheResult(data) {
            runToFeedback({ went_well: [], try_next: ["Ask about budget"], suggested_phrase: "   " })
            const page = createTemporaryObject(feedbackComponent, stage, { practice: rig.practice })
            verify(page)
            // A phrase of spaces still shows its card, and a new page starts with "Copy".
            verify(part(page, "suggestedPhrase").visible)
            compare(part(page, "copyButton").title, "Copy")
            const requests = rig.requestCount("POST", "/practice/sessions")

            mouseClick(part(page, data.button))
            verify(rig.practice.resultDismissed)
            compare(rig.practice.routeKey, "setup")
            // The result stays until the next start, which neither button makes.
            compare(rig.practice.session.phase.kind, PracticePhase.Feedback)
            compare(rig.requestCount("POST", "/practice/sessions"), requests)
        }

        function test_outsideTheFeedbackPhaseNothingIsDrawn() {
            runToFeedback({ went_well: ["Good"], try_next: [], suggested_phrase: phrase })
            const page = createTemporaryObject(feedbackComponent, stage, { practice: rig.practice })
            verify(part(page, "pageTitle").visible)
            // The next practice starts while the page is still there.
            rig.answer("POST", "/practice/sessions", 200,
                       JSON.stringify({ session_id: "ps2", ws_token: "tok", voice_pipeline: "standard" }))
            rig.practice.start()
            tryVerify(() => rig.practice.session.phase.kind !== PracticePhase.Feedback)
            verify(!part(page, "pageTitle").visible)
            verify(!part(page, "doneButton").visible)
            rig.practice.session.stop()
            tryCompare(rig.practice, "routeKey", "setup")
        }
    }
}
