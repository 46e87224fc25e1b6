import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit

// What the page frames (AppPage, AppListPage) share: the height rules of the scroll area
// and the footer bar under it. A frame sets `paddedHeight`, how tall its scroll area's
// content is with the padding, and anchors its scroll area above `footerBar`. The scroll
// area is at least 120 high and, with the metrics' capsPageHeight, at most 500; it
// overflows (and shows its scroll indicator) once the content is taller than 500.
Item {
    id: root

    property alias footer: footerRow.start
    // The footer's controls at its right end; `footer` holds those at its left.
    property alias footerEnd: footerRow.end
    property real paddedHeight: 0
    readonly property alias footerBar: footerBar

    readonly property real pageLimit: 500
    readonly property bool overflows: paddedHeight > pageLimit
    readonly property real scrollAreaHeight: Math.max(120, PanelMetrics.capsPageHeight ? Math.min(pageLimit, paddedHeight)
                                                                                       : paddedHeight)

    implicitWidth: 520
    implicitHeight: scrollAreaHeight + PanelMetrics.footerHeight

    Rectangle {
        id: footerBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: PanelMetrics.footerHeight
        color: Theme.fill

        Separator { width: parent.width }
        FooterRow {
            id: footerRow
            anchors.fill: parent
            anchors.leftMargin: PanelMetrics.spacingWide
            anchors.rightMargin: PanelMetrics.spacingWide
        }
    }
}
