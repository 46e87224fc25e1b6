import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit

// A footer bar's row of controls: `start` packed from its left edge, `end` from its right.
// The row owns the room between the two ends, so a page names its footer's two ends
// instead of putting a filler item of its own between them.
RowLayout {
    id: root

    property alias start: startRow.data
    property alias end: endRow.data

    spacing: PanelMetrics.spacingL

    RowLayout {
        id: startRow
        visible: children.length > 0
        spacing: root.spacing
    }
    // The room between the ends, only while there is an end to push to the right.
    Item {
        Layout.fillWidth: true
        visible: endRow.children.length > 0
    }
    RowLayout {
        id: endRow
        visible: children.length > 0
        spacing: root.spacing
    }
}
