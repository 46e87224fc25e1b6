import QtQuick
import QtTest
import Cadro.Panel
import Cadro.Toolkit

// Load status per state, the flow layout's wrapping, chips, bars and titles.
Item {
    id: root
    width: 600; height: 600

    AppLoadStatus { id: status; width: 300 }
    SignalSpy { id: retries; target: status; signalName: "retry" }

    FlowLayout {
        id: flow
        y: 200
        width: 120
        spacing: 6
        Repeater {
            id: cells
            model: 3
            Rectangle { width: 50; height: 30; color: "grey" }
        }
    }

    Spinner { id: spinner; x: 400; visible: false }
    Item {
        id: tipOwner
        x: 400; y: 100; width: 40; height: 20
        PanelToolTip { id: tip; delay: 0; text: "Hint" }
    }

    SetupChip { id: chip; y: 320; label: "Voice"; preview: ChipPreview { id: preview; help: "Play" } }
    SignalSpy { id: chipClicks; target: chip; signalName: "clicked" }
    SignalSpy { id: previewClicks; target: preview; signalName: "triggered" }

    HomeBar { id: bar; y: 380; width: 200 }
    DeskTitle { id: title; y: 400; width: 400; text: "Line one\nline two\tend" }
    KeyHint { id: hint; y: 460; keys: ["Esc"]; label: "close" }
    AppSectionTitle { id: heading; y: 500; width: 300; text: "Saved templates"; trailing: "Optional" }

    function named(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = named(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    TestCase {
        name: "Status"
        when: windowShown

        function test_loadStatus_data() {
            return [
                { tag: "idle", kind: LoadState.Idle, failed: false, message: "" },
                { tag: "loading", kind: LoadState.Loading, failed: false, message: "" },
                { tag: "loaded", kind: LoadState.Loaded, failed: false, message: "" },
                { tag: "failed", kind: LoadState.Failed, failed: true, message: "Couldn't load your meetings." },
                { tag: "failed without a message", kind: LoadState.Failed, failed: true, message: "" },
            ]
        }

        function test_loadStatus(data) {
            status.loadState.kind = data.kind
            status.loadState.message = data.message
            compare(status.failed, data.failed)
            const retry = named(status, "retryButton")
            compare(retry.visible, data.failed)
            compare(named(status, "failureMessage").text, data.message)
            verify(status.implicitHeight > 0, "never an empty area")
        }

        function test_retryRunsOnceAndLeavesTheState() {
            status.loadState.kind = LoadState.Failed
            retries.clear()
            mouseClick(named(status, "retryButton"))
            compare(retries.count, 1)
            verify(status.failed)
        }

        function test_flowWrapsWhenTheNextChildWouldPassTheWidth() {
            waitForItemPolished(flow)
            compare(cells.itemAt(0).x, 0)
            compare(cells.itemAt(1).x, 56)
            compare(cells.itemAt(2).x, 0)
            compare(cells.itemAt(2).y, 36)
            compare(flow.implicitHeight, 66)
            flow.width = 106
            waitForItemPolished(flow)
            compare(cells.itemAt(1).y, 0, "exactly filling the row stays in it")
            flow.width = 105
            waitForItemPolished(flow)
            compare(cells.itemAt(1).y, 36)
            cells.itemAt(0).width = 200
            waitForItemPolished(flow)
            compare(cells.itemAt(0).x, 0, "a child wider than the row overflows at the start")
            compare(flow.implicitWidth, 200 + 6 + 50 + 6 + 50)
            cells.itemAt(0).width = 50
            flow.width = 120
        }

        function test_chipPreviewWorksWhileTheChipIsUnavailable() {
            chip.available = false
            mouseClick(named(chip, "chipMain"))
            compare(chipClicks.count, 0)
            mouseClick(named(chip, "chipPreview"))
            compare(previewClicks.count, 1)
            chip.available = true
            mouseClick(named(chip, "chipMain"))
            compare(chipClicks.count, 1)
        }

        // A hidden spinner and a tooltip not yet shown hold none of their parts; they are
        // built when shown (a page holds dozens of both).
        function test_partsBuiltOnlyWhenShown() {
            const bars = () => {
                let count = 0
                const walk = item => {
                    for (let i = 0; i < item.children.length; ++i) {
                        const child = item.children[i]
                        if (child instanceof Rectangle)
                            ++count
                        walk(child)
                    }
                }
                walk(spinner)
                return count
            }
            compare(bars(), 0)
            spinner.visible = true
            compare(bars(), 8)
            spinner.visible = false
            tryVerify(() => bars() === 0)

            verify(!tip.background)
            compare(tip.contentItem.text, undefined)
            tip.visible = true
            tryVerify(() => tip.opened)
            compare(tip.contentItem.text, "Hint")
            verify(tip.background)
            verify(tip.width > 2 * tip.padding)
            // Shown in the popup, not drawn over the item the tooltip belongs to.
            verify(tip.contentItem.parent !== tipOwner)
            verify(tip.background.parent !== tipOwner)
            // In the colours of the item it belongs to, though it shows outside it.
            compare(tip.contentItem.color, tipOwner.Theme.ink)
            tipOwner.Theme.dark = true
            compare(tip.contentItem.color, tipOwner.Theme.ink)
            verify(Qt.colorEqual(tip.background.color, Qt.rgba(0.16, 0.16, 0.17, 0.98)))
            tipOwner.Theme.dark = false
            tip.visible = false
            tryVerify(() => !tip.visible)
            compare(tip.contentItem.text, "Hint")
            compare(tipOwner.children.length, 0)
        }

        function test_chipPreviewLook() {
            preview.loading = true
            preview.playing = true
            verify(named(chip, "previewSpinner").visible)
            verify(!named(chip, "previewSymbol").visible)
            preview.loading = false
            compare(named(chip, "previewSymbol").name, "stop.fill")
            preview.playing = false
            compare(named(chip, "previewSymbol").name, "play.fill")
        }

        function test_homeBarClampsItsFraction_data() {
            return [
                { tag: "inside", fraction: 0.5, shown: 0.5 },
                { tag: "above", fraction: 1.4, shown: 1 },
                { tag: "below", fraction: -0.2, shown: 0 },
                { tag: "not a number", fraction: NaN, shown: 0 },
            ]
        }

        function test_homeBarClampsItsFraction(data) {
            bar.fraction = data.fraction
            compare(bar.clampedFraction, data.shown)
            tryCompare(bar, "shownFraction", data.shown, 2000)
        }

        function test_textsAreReshapedAsTheScreensExpect() {
            compare(title.children[0].text, "Line one line two\tend")
            compare(heading.children[0].text, "SAVED TEMPLATES")
            compare(heading.children[1].text, "Optional")
            verify(hint.visible)
            hint.PanelMetrics.showsKeyHints = false
            verify(!hint.visible)
            hint.PanelMetrics.showsKeyHints = true
        }
    }
}
