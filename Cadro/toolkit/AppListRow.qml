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
    // row passes Tab and Shift+Tab to AppListPage's `tabWithin`. A row of one control leaves
    // this empty and gives that control `focus: true`.
    property list<Item> tabStops

    width: ListView.view ? ListView.view.width : 0

    ListView.onPooled: visible = false
    ListView.onReused: visible = true
}
