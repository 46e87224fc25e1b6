import QtQuick
import QtTest
import Cadro.Panel
import Cadro.TestRig
import Cadro.Toolkit

// Section tabs and the header, mode tabs and the segmented control.
Item {
    id: root
    width: 700; height: 400

    DesktopRig { id: rig; state: DesktopRig.SignedIn }
    readonly property AppPanelModel model: rig.panel

    AppPanelHeader { id: header; width: 640; model: root.model; closable: true }
    AppPanelHeader { id: compactHeader; y: 60; width: 400; model: root.model; closable: true; PanelMetrics.compactTabs: true }
    AppPanelHeader { id: narrowHeader; y: 220; width: 480; model: root.model; closable: true }

    ModeTabs { id: modes; y: 120; modes: PanelValues.sessionModes; selection: "sales"; onSelect: id => modeSpy.chosen.push(id) }
    QtObject { id: modeSpy; property var chosen: [] }

    Segments {
        id: segments
        y: 170
        width: 302
        selection: "b"
        options: [{ id: "a", title: "On" }, { id: "b", title: "Off" }]
        onSelect: id => segmentSpy.chosen.push(id)
    }
    QtObject { id: segmentSpy; property var chosen: [] }

    SignalSpy { id: closeSpy; target: header; signalName: "closeRequested" }

    function findByName(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findByName(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    TestCase {
        name: "Tabs"
        when: windowShown

        function init() {
            while (root.model.pop()) {}
            root.model.select(AppSection.Home)
            modeSpy.chosen = []
            segmentSpy.chosen = []
            closeSpy.clear()
        }

        function test_tabSelectionFollowsTheModel() {
            const templates = findByName(header, "sectionTab3")
            mouseClick(templates)
            compare(root.model.section, AppSection.Setups)
            verify(templates.selected)
            verify(!findByName(header, "sectionTab0").selected)
            compare(templates.toolTipText, "Meeting templates (" + KeyNames.modifier + "+4)")
            compare(templates.Accessible.name, "Meeting templates")
        }

        function test_clickingTheCurrentSectionPopsToItsRoot() {
            root.model.select(AppSection.Practice)
            root.model.push(PanelValues.sessionDetail("m1", false))
            mouseClick(findByName(header, "sectionTab2"))
            compare(root.model.path.length, 0)
            compare(root.model.section, AppSection.Practice)
        }

        function test_backButtonOnlyWhilePagesArePushed() {
            const back = findByName(header, "backButton")
            tryCompare(back, "visible", false)
            root.model.push(PanelValues.sessionDetail("m1", false))
            tryCompare(back, "opacity", 1, 1000)
            mouseClick(back)
            compare(root.model.path.length, 0)
            compare(root.model.direction, -1)
            tryCompare(back, "visible", false, 1000)
        }

        function test_closeButtonNotInTheCompactForm() {
            mouseClick(findByName(header, "closeButton"))
            compare(closeSpy.count, 1)
            verify(!findByName(compactHeader, "closeButton").visible)
        }

        function test_compactTabsShowIconsAndTheSelectedTitle() {
            const plain = findByName(compactHeader, "sectionTab1")
            const selected = findByName(compactHeader, "sectionTab0")
            verify(plain.compact)
            compare(plain.width, Math.max(PanelMetrics.tabHeight, plain.contentItem.children[0].implicitWidth))
            verify(selected.width > plain.width)
        }

        // At the least panel width the titled strip would run under the back and close
        // buttons: the tabs turn to icons and the strip sits between the buttons.
        function test_theNarrowFormKeepsTheStripBetweenTheButtons() {
            verify(!header.narrow)
            verify(narrowHeader.narrow)
            root.model.push(PanelValues.sessionDetail("m1", false))
            const back = findByName(narrowHeader, "backButton")
            tryCompare(back, "opacity", 1, 1000)
            const strip = findByName(narrowHeader, "sectionStrip")
            const close = findByName(narrowHeader, "closeButton")
            verify(close.visible)
            verify(findByName(narrowHeader, "sectionTab1").compact)
            const left = strip.mapToItem(narrowHeader, 0, 0).x
            verify(left >= back.mapToItem(narrowHeader, back.width, 0).x, "the strip starts after the back button")
            verify(left + strip.width <= close.mapToItem(narrowHeader, 0, 0).x, "the strip ends before the close button")
        }

        function test_modeTabs_data() {
            return [
                { tag: "sales", selection: "sales", sales: true, cold: false },
                { tag: "cold call", selection: "coldcalling", sales: false, cold: true },
                { tag: "unknown", selection: "Sales", sales: false, cold: false },
                { tag: "empty", selection: "", sales: false, cold: false },
            ]
        }

        function test_modeTabs(data) {
            modes.selection = data.selection
            compare(findByName(modes, "mode-sales").selected, data.sales)
            compare(findByName(modes, "mode-coldcalling").selected, data.cold)
        }

        function test_modeTabsReportEveryTap() {
            modes.selection = "sales"
            mouseClick(findByName(modes, "mode-coldcalling"))
            mouseClick(findByName(modes, "mode-sales"))
            compare(modeSpy.chosen, ["coldcalling", "sales"])
            compare(modes.selection, "sales", "the owner decides the selection")
        }

        function test_modeTabsFollowTheMetrics() {
            modes.PanelMetrics.tabHeight = 24
            modes.PanelMetrics.tabPadding = 10
            const tab = findByName(modes, "mode-sales")
            compare(tab.height, 24)
            compare(tab.width, tab.contentItem.implicitWidth + 20)
            compare(findByName(modes, "mode-coldcalling").height, 24)
            tryCompare(modes, "height", 28, 1000, "the strip is 4 higher than its tabs")
        }

        function test_segmentsShareTheWidthAndReportClicks() {
            const on = findByName(segments, "segment-a")
            const off = findByName(segments, "segment-b")
            compare(on.width, (302 - 4 - 2) / 2)
            verify(off.selected && !on.selected)
            mouseClick(off)
            mouseClick(on)
            compare(segmentSpy.chosen, ["b", "a"])
            segments.selection = "zzz"
            verify(!on.selected && !off.selected)
        }
    }
}
