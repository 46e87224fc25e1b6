import QtQuick
import QtTest
import Cadro.Live
import Cadro.TestRig

// The live bar's buttons over meetings in their phases: the second press that ends a
// meeting worth keeping, "Keep going", the counters' tooltips, and the outcome's "Open
// summary" and close.
Item {
    id: stage
    width: 800
    height: 200

    DesktopRig { id: live; state: DesktopRig.LiveMeeting }
    DesktopRig { id: arrived; state: DesktopRig.LiveMeeting }
    DesktopRig { id: ended; state: DesktopRig.Ended }

    Component {
        id: barComponent
        LiveBarContent { x: 10; y: 10 }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "LiveBar"
        when: windowShown

        function makeBar(rig) {
            verify(rig.staged)
            const bar = createTemporaryObject(barComponent, stage, { controller: rig.live })
            verify(bar)
            return bar
        }
        function part(bar, name) {
            const item = findChild(bar, name)
            verify(item, name)
            return item
        }

        function test_endNeedsASecondPressThenKeepGoingReturns() {
            const bar = makeBar(live)
            compare(part(bar, "endButton").title, "End")
            mouseClick(part(bar, "endButton"))
            verify(part(bar, "confirmRow").visible)
            verify(!part(bar, "workingRow").visible)
            mouseClick(part(bar, "keepGoingButton"))
            verify(part(bar, "workingRow").visible)
            verify(!bar.controller.confirmingEnd)
        }

        function test_expandButtonFollowsThePanel() {
            const bar = makeBar(arrived)
            const expand = part(bar, "expandButton")
            compare(expand.systemName, "chevron.down")
            mouseClick(expand)
            verify(bar.controller.expanded)
            compare(expand.systemName, "chevron.up")
            compare(expand.help, "Collapse (Ctrl+Shift+Space)")
            verify(expand.active)
            bar.controller.toggleExpanded()
        }

        function test_countersNameThemselvesOnHover_data() {
            return [
                { tag: "suggestions", counter: "signalCounter", text: "Suggestions" },
                { tag: "pinned", counter: "pinnedCounter", text: "Pinned (up to 3)" },
            ]
        }
        function test_countersNameThemselvesOnHover(data) {
            const bar = makeBar(live)
            const counter = part(bar, data.counter)
            let tip = null
            for (let i = 0; i < counter.data.length; ++i) {
                if (counter.data[i].text === data.text)
                    tip = counter.data[i]
            }
            verify(tip, data.text)
            verify(!tip.visible)
            mouseMove(counter, counter.width / 2, counter.height / 2)
            tryCompare(tip, "visible", true)
            mouseMove(stage, 1, stage.height - 1)
            tryCompare(tip, "visible", false)
        }

        function test_completeOpensTheSummaryAndCloses() {
            const bar = makeBar(ended)
            compare(part(bar, "completion").text, "Session complete · 13 min")
            const opened = createTemporaryObject(spyComponent, stage, { target: bar, signalName: "openSummary" })
            mouseClick(part(bar, "openSummaryButton"))
            compare(opened.count, 1)
            compare(opened.signalArguments[0][0], "local-live")
            mouseClick(part(bar, "closeButton"))
            verify(bar.controller.dismissed)
            verify(!bar.visible)
        }
    }
}
