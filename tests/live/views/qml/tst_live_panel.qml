import QtQuick
import QtTest
import Cadro.Live
import Cadro.TestRig

// The expanded live panel: its tabs switch the body and the controller's tab, "Copy"
// shows on the summary tab only, the list puts the pinned suggestion first and its pin
// buttons unpin; the slider reports its moves.
Item {
    id: stage
    width: 700
    height: 500

    DesktopRig { id: rig; state: DesktopRig.LiveMeeting }

    Component {
        id: panelComponent
        LivePanel { x: 10; y: 10 }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "LivePanel"
        when: windowShown

        function part(item, name) {
            const found = findChild(item, name)
            verify(found, name)
            return found
        }

        // A third suggestion after a second line, the new ones' label gone, the panel open.
        function initTestCase() {
            verify(rig.staged)
            verify(rig.says(JSON.stringify({ type: "transcript", is_final: true, speaker: 2,
                                             text: "Budget is set for the pilot, we need sign-off from finance." })))
            verify(rig.says(JSON.stringify({ type: "signal", id: "c", suggestion: "Offer a two-week pilot",
                                             context: "Finance wants proof first", display_variant: "action" })))
            rig.advance(3000)
            rig.live.expanded = true
        }

        function test_tabsSwitchTheBody() {
            const controller = rig.live
            const panel = createTemporaryObject(panelComponent, stage, { controller: controller })
            compare(controller.tab, LiveController.Suggestions)
            verify(part(panel, "suggestionList").visible)
            verify(!part(panel, "copyButton").visible)
            compare(part(panel, "suggestionsTab").title, "Suggestions · 3")

            mouseClick(part(panel, "summaryTab"))
            compare(controller.tab, LiveController.Summary)
            verify(part(panel, "summaryView").visible)
            verify(!part(panel, "suggestionList").visible)
            verify(part(panel, "copyButton").visible)
            verify(part(panel, "latestTranscript").visible)

            mouseClick(part(panel, "suggestionsTab"))
            compare(controller.tab, LiveController.Suggestions)
            verify(part(panel, "suggestionList").visible)
        }

        function test_pinnedFirstAndUnpinnedFromTheList() {
            const controller = rig.live
            const panel = createTemporaryObject(panelComponent, stage, { controller: controller })
            const list = part(panel, "suggestionList")
            tryVerify(() => list.itemAtIndex(0) !== null)
            const first = list.itemAtIndex(0)
            compare(first.signal.id, "a")
            verify(first.pinned)
            mouseClick(part(first, "pinButton"))
            compare(controller.pinnedIDs.length, 0)
            tryVerify(() => list.itemAtIndex(0) !== null && list.itemAtIndex(0).signal.id === "c")
            controller.togglePin("a")
        }

        function test_sliderReportsItsMoves() {
            const panel = createTemporaryObject(panelComponent, stage,
                                                { controller: rig.live, suggestionOpacity: 1 })
            const moved = createTemporaryObject(spyComponent, stage, { target: panel, signalName: "suggestionOpacityMoved" })
            const slider = part(panel, "opacitySlider")
            mouseClick(slider, 2, slider.height / 2)
            compare(moved.count, 1)
            verify(moved.signalArguments[0][0] < 0.3)
        }
    }
}
