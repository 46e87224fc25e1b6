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

    Component {
        id: late
        Item { property real seenHeight: PanelMetrics.tabHeight }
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
    }
}
