import QtQuick
import QtTest
import Cadro.Live
import Cadro.LiveExample

// The worked example against a live session on the fake service: the page shows the
// phase, the time, the transcript, the suggestions and the summary as the server sends
// them, and a failed start with its message.
Item {
    width: 400
    height: 600

    LiveExamplePage {
        id: page
        width: 360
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
            ExampleServer.says(JSON.stringify(object))
        }

        // The text a list shows in row `row`; empty until the view has made that row.
        function shown(list, row) {
            const item = part(list).itemAtIndex(row)
            return !item ? "" : item.children.length > 0 ? item.children[0].text : item.text
        }

        function test_1_followsARunningSession() {
            compare(part("phase").text, "Not started")
            mouseClick(part("startButton"))
            tryCompare(part("phase"), "text", "Live")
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
            says({ type: "summary", summary: { overview: "Pricing talk" } })
            tryCompare(part("summary"), "visible", true)
            compare(part("summary").text, "Pricing talk")

            ExampleServer.advanceClock(31500)
            compare(part("elapsed").text, "31 s")

            mouseClick(part("endButton"))
            tryCompare(part("phase"), "text", "Complete")
            verify(part("startButton").visible)
            verify(!part("failure").visible)
        }

        function test_2_showsWhyAStartFailed() {
            ExampleServer.refuseNextStart("The service is down")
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
