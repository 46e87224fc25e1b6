import QtQuick
import QtTest
import Cadro.Toolkit

// Values that travel down the item tree: set on an ancestor, read below it.
Item {
    id: root
    width: 200; height: 200

    Item {
        id: outer
        PanelMetrics.tabHeight: 24
        PanelMetrics.tabPadding: 10
        Theme.dark: true

        Item {
            id: middle
            Item {
                id: inner
                PanelMetrics.tabPadding: 4
                property real seenHeight: PanelMetrics.tabHeight
                property real seenPadding: PanelMetrics.tabPadding
                property real seenGutter: PanelMetrics.gutter
                property color seenInk: Theme.ink
            }
            property real seenHeight: PanelMetrics.tabHeight
            property real seenPadding: PanelMetrics.tabPadding
            // The metrics' rules, called in bindings.
            property real seenScaled: PanelMetrics.scaled(10)
            property real seenTextSize: PanelMetrics.textSize(12)
            property real seenTextWidth: PanelMetrics.textWidth(40)
        }
    }

    Item {
        id: bare
        property real seenHeight: PanelMetrics.tabHeight
        property color seenInk: Theme.ink
    }

    // Each binding below counts its evaluations, so a test sees which of them a change
    // wakes: one per group of values that change together, and one of a fixed measure.
    Item {
        id: host
        property var evaluations: ({ text: 0, space: 0, tab: 0, fixed: 0, ink: 0, motion: 0 })

        Item {
            property real readsText: { host.evaluations.text++; return PanelMetrics.textSize(12) + PanelMetrics.textScale }
            property real readsSpace: { host.evaluations.space++; return PanelMetrics.scaled(10) + PanelMetrics.spaceScale }
            property real readsTab: { host.evaluations.tab++; return PanelMetrics.tabHeight }
            property real readsFixed: { host.evaluations.fixed++; return PanelMetrics.radiusL + PanelMetrics.spacingM }
            property color readsInk: { host.evaluations.ink++; return Theme.ink }
            property bool readsMotion: { host.evaluations.motion++; return Theme.reduceMotion }
        }
    }

    Component {
        id: late
        Item { property real seenHeight: PanelMetrics.tabHeight }
    }

    // Two readers deep inside a wrapper that reads nothing itself: both depend on the
    // wrapper's place.
    Component {
        id: wrapped
        Item {
            property Item first: first
            property Item second: second
            Item {
                Item { id: first; property real seenHeight: PanelMetrics.tabHeight }
                Item { id: second; property real seenHeight: PanelMetrics.tabHeight }
            }
        }
    }

    TestCase {
        name: "PanelMetrics"
        when: windowShown

        function test_overriddenByAncestor() {
            compare(middle.seenHeight, 24)
            compare(middle.seenPadding, 10)
            compare(inner.seenHeight, 24, "inherited through an item that sets nothing")
            compare(inner.seenPadding, 4, "a local value wins")
            compare(inner.seenGutter, 24, "fields nobody set keep the defaults")
            compare(bare.seenHeight, 28)
        }

        function test_changeReachesDescendants() {
            outer.PanelMetrics.tabHeight = 30
            compare(inner.seenHeight, 30)
            outer.PanelMetrics.tabHeight = 24
            compare(inner.seenHeight, 24)
        }

        function test_bindingsThatCallTheRulesFollowTheMetrics() {
            compare(middle.seenScaled, 10)
            compare(middle.seenTextSize, 12)
            compare(middle.seenTextWidth, 40)
            outer.PanelMetrics.spaceScale = 1.25
            outer.PanelMetrics.textScale = 1.5
            compare(middle.seenScaled, 13, "12.5 rounds away from zero")
            compare(middle.seenTextSize, 18)
            compare(middle.seenTextWidth, 60)
            outer.PanelMetrics.spaceScale = 1
            outer.PanelMetrics.textScale = 1
            compare(middle.seenScaled, 10)
            compare(middle.seenTextSize, 12)
            compare(middle.seenTextWidth, 40)
        }

        function test_aChangeWakesOnlyTheBindingsThatReadIt_data() {
            return [
                { tag: "text scale", reads: "text",
                  change: () => { host.PanelMetrics.textScale = 1.5 },
                  undo: () => { host.PanelMetrics.textScale = 1 } },
                { tag: "text scale ceiling", reads: "text",
                  change: () => { host.PanelMetrics.textScaleCeiling = 20 },
                  undo: () => { host.PanelMetrics.textScaleCeiling = 14 } },
                { tag: "spacing scale", reads: "space",
                  change: () => { host.PanelMetrics.spaceScale = 1.25 },
                  undo: () => { host.PanelMetrics.spaceScale = 1 } },
                { tag: "one measure", reads: "tab",
                  change: () => { host.PanelMetrics.tabHeight = 40 },
                  undo: () => { host.PanelMetrics.tabHeight = 28 } },
                { tag: "a measure nobody reads", reads: "",
                  change: () => { host.PanelMetrics.gutter = 30 },
                  undo: () => { host.PanelMetrics.gutter = 24 } },
                { tag: "appearance", reads: "ink",
                  change: () => { host.Theme.dark = !host.Theme.dark },
                  undo: () => { host.Theme.dark = undefined } },
                { tag: "reduced motion", reads: "motion",
                  change: () => { host.Theme.reduceMotion = true },
                  undo: () => { host.Theme.reduceMotion = undefined } },
            ]
        }

        function test_aChangeWakesOnlyTheBindingsThatReadIt(row) {
            const before = Object.assign({}, host.evaluations)
            row.change()
            for (const group in before) {
                const woken = host.evaluations[group] > before[group]
                compare(woken, group === row.reads, group)
            }
            row.undo()
        }

        function test_themeFollowsAncestor() {
            compare(inner.seenInk, Qt.color("white"))
            compare(bare.seenInk, Qt.color("black"))
            outer.Theme.dark = false
            compare(inner.seenInk, Qt.color("black"))
            outer.Theme.dark = true
        }

        function test_reparentedItemInheritsFromItsNewAncestor() {
            const item = createTemporaryObject(late, bare)
            compare(item.seenHeight, 28)
            item.parent = middle
            tryCompare(item, "seenHeight", 24)
            item.parent = bare
            tryCompare(item, "seenHeight", 28)
        }

        function test_readersInAMovedSubtreeInheritFromItsNewPlace() {
            const wrapper = createTemporaryObject(wrapped, bare)
            compare(wrapper.first.seenHeight, 28)
            wrapper.parent = middle
            tryCompare(wrapper.first, "seenHeight", 24)
            tryCompare(wrapper.second, "seenHeight", 24)
            // One reader gone, the other still follows the ancestors they shared.
            wrapper.first.destroy()
            wait(0)
            wrapper.parent = bare
            tryCompare(wrapper.second, "seenHeight", 28)
        }
    }
}
