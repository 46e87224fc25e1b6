import QtQuick

// The root of an AppListPage's row delegate: a focus scope as wide as the list, so that the
// control inside (with `focus: true`) takes the focus the list gives it. The row insets its
// content by the gutters itself.
//
// The view keeps a row scrolled away aside to show a later one. Kept aside, the row still
// holds the texts of the model row it showed last; it hides meanwhile, which takes it (and
// its names) out of the accessibility tree and the focus chain until it is given a row
// again.
FocusScope {
    // A row of several controls names them here in order, its hidden ones skipped: Tab from
    // the row before lands on the first, Shift+Tab from the row after on the last, and the
    // row's Keys pass Tab and Shift+Tab to AppListPage's `tabWithin`. A row of one control
    // leaves this empty and gives that control `focus: true`.
    property list<Item> tabStops

    width: ListView.view ? ListView.view.width : 0

    ListView.onPooled: visible = false
    ListView.onReused: visible = true

    // The stops take no place of their own in the window's Tab chain: their Tab and
    // Shift+Tab come up to the row. The list gives its focus to its current row, which
    // passes it on to its first stop.
    onTabStopsChanged: {
        for (let i = 0; i < tabStops.length; ++i) {
            if (tabStops[i])
                tabStops[i].activeFocusOnTab = false
        }
        if (tabStops.length > 0 && tabStops[0])
            holdFocusAt(tabStops[0])
    }

    // Makes `stop` the item that takes the row's focus: the focus of each scope it is in,
    // from the row down. (Forcing the stop's own focus is lost while the list is taking the
    // focus itself.)
    function holdFocusAt(stop) {
        const chain = []
        for (let part = stop; part && part !== this; part = part.parent)
            chain.unshift(part)
        for (const part of chain)
            part.focus = true
    }
}
