import QtQuick
import QtQuick.Templates as T
import Cadro.Toolkit

// The frame of a panel page that is mostly one list, which can grow long: PageFrame's
// scroll area and footer bar, the scroll area being a list view that builds only the rows
// it shows, so that a thousand rows cost what a screenful does. `above` and `below` make
// the page's content above and below the rows (inset by the gutters, as AppPage's
// column); `rowModel` and `rowDelegate` are the list's, `sectionRole` the role whose runs the
// rows' delegates head (ListView.section). A delegate is an AppListRow, as wide as the list,
// and insets its content by the gutters itself: the view places it at the list's edge.
//
// The keyboard walks the rows in the model's order, whichever are built: the list is one
// stop of the Tab chain, which gives the focus to the first row shown. A row takes no Tab
// stop itself (a control's `focusPolicy: Qt.NoFocus`, with `focus: true` inside the
// AppListRow) and passes Tab and Shift+Tab to `tabFrom(index, forward)`, which
// focuses its neighbour or leaves the list. The view scrolls at once and only as far as
// shows the focused row, then stays still: no current row drives it and nothing follows
// a highlight, so nothing animates once the focus has moved. Arrows are left to the page.
PageFrame {
    id: root

    property Component above: null
    property Component below: null
    property alias rowModel: list.model
    property alias rowDelegate: list.delegate
    property string sectionRole
    // The list's accessible name.
    property string listName
    // The view, for its count and its rows.
    readonly property alias rows: list

    paddedHeight: list.contentHeight + list.topMargin + list.bottomMargin

    ListView {
        id: list
        objectName: "scrollArea"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: root.footerBar.top
        topMargin: PanelMetrics.spacingWindow
        bottomMargin: PanelMetrics.spacingWindow
        clip: true
        interactive: root.overflows
        boundsBehavior: root.overflows ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
        // Nothing is built ahead in the background: rows come as they are shown, and a
        // row scrolled away is kept to show the next one, which costs a fraction of
        // making a row. A delegate's parts follow its required properties, so that a
        // kept row shows its new model row whole.
        cacheBuffer: 0
        reuseItems: true
        keyNavigationEnabled: false
        highlightFollowsCurrentItem: false
        activeFocusOnTab: count > 0
        section.property: root.sectionRole
        Accessible.role: Accessible.List
        Accessible.name: root.listName

        header: Item {
            width: list.width
            implicitHeight: abovePart.item && abovePart.item.visible ? abovePart.implicitHeight : 0
            Loader {
                id: abovePart
                x: PanelMetrics.gutter
                width: parent.width - 2 * PanelMetrics.gutter
                sourceComponent: root.above
            }
        }
        footer: Item {
            width: list.width
            implicitHeight: belowPart.item && belowPart.item.visible ? belowPart.implicitHeight : 0
            Loader {
                id: belowPart
                x: PanelMetrics.gutter
                width: parent.width - 2 * PanelMetrics.gutter
                sourceComponent: root.below
            }
        }

        T.ScrollIndicator.vertical: PageScrollIndicator {
            visible: root.overflows
            active: list.moving
        }

        // Tab onto the list itself: its first row shown takes the focus.
        onActiveFocusChanged: {
            if (activeFocus && Window.activeFocusItem === list)
                root.focusRow(root.firstShownIndex())
        }
    }

    // The first row whose delegate shows at the top of the scroll area, or 0 above them.
    function firstShownIndex() {
        const step = Math.max(1, list.spacing)
        for (let y = list.contentY; y < list.contentY + list.height; y += step) {
            const index = list.indexAt(list.width / 2, y)
            if (index >= 0)
                return index
        }
        return 0
    }

    // Row `index`, built wherever it lies, scrolled into view (at once, as little as
    // needed) and given the focus: its first Tab stop, or its last when reached backwards.
    // It stays the current row, so the view keeps it built while the pointer scrolls it
    // away.
    function focusRow(index, backwards) {
        if (index < 0 || index >= list.count)
            return
        // A row next to a built one comes in by scrolling just past that one's edge, so
        // that the view adds it to the rows it has; the view rebuilds every row shown to
        // reach one it has not built.
        if (!list.itemAtIndex(index)) {
            const before = list.itemAtIndex(index - 1)
            const after = list.itemAtIndex(index + 1)
            if (before)
                list.contentY = Math.max(list.contentY, before.y + before.height + list.spacing + 1 - list.height)
            else if (after)
                list.contentY = Math.min(list.contentY, after.y - list.spacing - 1)
        }
        list.currentIndex = index
        list.positionViewAtIndex(index, ListView.Contain)
        const item = list.itemAtIndex(index)
        if (!item)
            return
        const stops = shownStops(item)
        if (stops.length > 0)
            item.holdFocusAt(stops[backwards ? stops.length - 1 : 0])
        item.forceActiveFocus(backwards ? Qt.BacktabFocusReason : Qt.TabFocusReason)
    }

    // Tab (forward) or Shift+Tab inside the AppListRow at `index`, whose `tabStops` name
    // its controls: the next one shown, or past either end, the neighbouring row.
    function tabWithin(row, index, forward) {
        const stops = shownStops(row)
        const at = stops.findIndex(stop => stop.activeFocus)
        const next = at + (forward ? 1 : -1)
        if (at >= 0 && next >= 0 && next < stops.length)
            stops[next].forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        else
            tabFrom(index, forward)
    }

    function shownStops(row) {
        const stops = []
        for (let i = 0; row.tabStops && i < row.tabStops.length; ++i) {
            if (row.tabStops[i] && row.tabStops[i].visible)
                stops.push(row.tabStops[i])
        }
        return stops
    }

    // Tab (forward) or Shift+Tab from row `index`: its neighbour, or, past either end,
    // what follows or precedes the list in the window's chain.
    function tabFrom(index, forward) {
        const next = forward ? index + 1 : index - 1
        if (next >= 0 && next < list.count) {
            focusRow(next, !forward)
            return
        }
        // The chain is a ring over the window: it leaves the list, or comes back to it
        // when nothing else takes the focus.
        let item = list
        do {
            item = item.nextItemInFocusChain(forward)
        } while (item && item !== list && isInside(item))
        if (item && item !== list)
            item.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    function isInside(item) {
        for (let p = item; p; p = p.parent) {
            if (p === list)
                return true
        }
        return false
    }
}
