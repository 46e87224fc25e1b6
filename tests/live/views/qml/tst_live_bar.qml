import QtQuick
import QtTest
import Cadro.Live
import Cadro.TestRig

// The live bar's buttons over meetings in their phases: the second press that ends a
// meeting worth keeping, "Keep going", and the outcome's "Open summary" and close.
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
