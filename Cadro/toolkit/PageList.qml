import QtQuick
import Cadro.Toolkit

// A list inside a page's scrolling column that builds only the rows the page's scroll area
// shows: the list is as tall as all its rows (estimated from the rows built so far), does
// not scroll itself, and its display margins shrink what it builds to the part the page
// shows. A thousand rows cost what a screenful does.
//
// The rows' order for the keyboard is the model's, whichever rows are built: the list is
// one stop of the Tab chain that hands the focus to the first row shown; a row passes Tab
// and Shift+Tab to `tabFrom(index, forward)`, which moves to its neighbour (scrolling it
// into view) or, at either end, out of the list. Rows themselves take no Tab stop
// (`focusPolicy: Qt.NoFocus` on a control); a delegate that wraps its control is a
// FocusScope in which the control has `focus: true`.
ListView {
    id: list

    required property AppPage page

    // The estimate moves as rows are built in the view's own layout; taken a turn later,
    // so that the page's layout, which places the view, is not redone within it.
    implicitHeight: settledHeight
    property real settledHeight: 0
    onContentHeightChanged: Qt.callLater(list.settleHeight)
    function settleHeight() { settledHeight = contentHeight }
    interactive: false
    activeFocusOnTab: count > 0
    // Nothing is built ahead in the background: rows come as they are shown.
    cacheBuffer: 0

    // The top of the page's scroll area in the list's coordinates; the dependencies name
    // what moves it.
    readonly property real shownTop: {
        page.scrollY; page.shownHeight; page.paddedHeight; list.y; list.height
        return page.mapToItem(list, 0, 0).y
    }
    displayMarginBeginning: -Math.max(0, shownTop)
    displayMarginEnd: -Math.max(0, height - shownTop - page.shownHeight)

    onActiveFocusChanged: {
        if (activeFocus && !hasFocusedRow())
            focusRow(firstShownIndex())
    }

    function hasFocusedRow() {
        const rows = contentItem.children
        for (let i = 0; i < rows.length; ++i) {
            if (rows[i].activeFocus)
                return true
        }
        return false
    }

    // The row at `y` of the list (its own coordinates), or -1 between rows.
    function indexAtY(y) {
        return indexAt(0, list.mapToItem(contentItem, 0, y).y)
    }

    function firstShownIndex() {
        const index = indexAtY(Math.max(0, shownTop))
        return index >= 0 ? index : 0
    }

    // Makes row `index` the current one, which the view builds wherever it lies, gives it
    // the focus and scrolls the page to it.
    function focusRow(index) {
        if (index < 0 || index >= count)
            return
        currentIndex = index
        forceLayout()
        if (!currentItem)
            return
        currentItem.forceActiveFocus(Qt.TabFocusReason)
        keepFocusShown()
    }

    // The focused row stays in view while the rows around it are built and its place
    // settles.
    function keepFocusShown() {
        if (currentItem && currentItem.activeFocus)
            page.reveal(currentItem, 0, currentItem.height)
    }

    // The view moves its content as its estimate of the rows' heights changes.
    onContentYChanged: Qt.callLater(list.keepFocusShown)
    Connections {
        target: list.currentItem
        function onYChanged() { Qt.callLater(list.keepFocusShown) }
        function onHeightChanged() { Qt.callLater(list.keepFocusShown) }
    }

    // Tab (forward) or Shift+Tab from row `index`: its neighbour, or what precedes or
    // follows the list.
    function tabFrom(index, forward) {
        const next = forward ? index + 1 : index - 1
        if (next >= 0 && next < count) {
            focusRow(next)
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
