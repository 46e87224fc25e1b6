import QtQuick
import QtTest
import Cadro.Live
import Cadro.TestRig
import Cadro.LiveExample

// The worked example on a signed-in desktop over the fake service: the page shows the
// phase, the time, the transcript, the suggestions and the summary as the server sends
// them, and a failed start with its message. The server's side and the time come from the
// rig (`desktop.says`, `desktop.advance`), never from the page's own object.
Item {
    width: 400
    height: 600

    ExampleDesktop {
        id: desktop
        state: DesktopRig.SignedIn
    }

    LiveExamplePage {
        id: page
        width: 360
        live: desktop.example
    }

    SignalSpy {
        id: summaryNotices
        target: desktop.example
        signalName: "summaryChanged"
    }

    TestCase {
        name: "LiveExamplePage"
        when: windowShown

        function part(name) {
            const item = findChild(page, name)
            verify(item, name)
            return item
        }

        function says(object) {
            verify(desktop.says(JSON.stringify(object)), object.type)
        }

        // The texts a list shows in row `row`, joined by ": "; empty until the view has
        // made that row.
        function shown(list, row) {
            const item = part(list).itemAtIndex(row)
            if (!item)
                return ""
            if (item.children.length === 0)
                return item.text
            let texts = []
            for (let i = 0; i < item.children.length; ++i)
                texts.push(item.children[i].text)
            return texts.join(": ")
        }

        function test_1_followsARunningSession() {
            verify(desktop.staged)
            compare(part("phase").text, "Not started")
            mouseClick(part("startButton"))
            tryCompare(part("phase"), "text", "Connecting")
            // The server speaks once the session has opened its socket.
            tryVerify(() => desktop.says(JSON.stringify({ type: "status", status: "listening" })))
            compare(part("phase").text, "Live")
            verify(!part("startButton").visible)

            says({ type: "transcript", text: "We need better", is_final: false, speaker: 1 })
            says({ type: "transcript", text: "We need better pricing.", is_final: true, speaker: 1 })
            says({ type: "transcript", text: "Agreed.", is_final: true })
            tryCompare(part("transcript"), "count", 2)
            says({ type: "speaker_map", map: { "1": "Dana" } })
            tryVerify(() => shown("transcript", 0) === "Dana: We need better pricing.")
            tryVerify(() => shown("transcript", 1) === "Speaker: Agreed.")

            says({ type: "signal", id: "s-1", suggestion: "Anchor on value", transcript_index: 1 })
            tryCompare(part("suggestions"), "count", 1)
            tryVerify(() => shown("suggestions", 0) === "Anchor on value")

            verify(!part("summary").visible)
            summaryNotices.clear()
            says({ type: "summary", summary: { overview: "Pricing talk" } })
            compare(part("summary").visible, true)
            compare(part("summary").text, "Pricing talk")
            compare(summaryNotices.count, 1)
            // A new summary with the same overview, and the time passing, change nothing
            // the page shows from it: no notice.
            says({ type: "summary", summary: { overview: "Pricing talk", key_points: ["Budget is set"] } })
            desktop.advance(31500)
            compare(part("elapsed").text, "31 s")
            compare(summaryNotices.count, 1)

            mouseClick(part("endButton"))
            tryCompare(part("phase"), "text", "Ending")
            says({ type: "status", status: "stopped" })
            tryCompare(part("phase"), "text", "Complete")
            verify(part("startButton").visible)
            verify(!part("failure").visible)
        }

        function test_2_showsWhyAStartFailed() {
            desktop.answer("POST", "/sessions", 503, JSON.stringify({ detail: "The service is down" }))
            mouseClick(part("startButton"))
            tryCompare(part("phase"), "text", "Failed")
            verify(part("failure").visible)
            compare(part("failure").text, "The service is down")
            // A new start cleared what the last session heard.
            compare(part("transcript").count, 0)
            compare(part("suggestions").count, 0)
            verify(!part("summary").visible)
        }
    }
}
