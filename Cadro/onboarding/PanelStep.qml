import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit

// The layout of every onboarding page: the content, inset by `horizontalPadding` (28 unless a page
// says otherwise) and 24 above and below, over the footer bar (56 high, a faint fill and a hairline on top) that
// holds the page's buttons and key hints in a row. The bar shows also when empty.
Column {
    id: root

    property real horizontalPadding: PanelMetrics.gutter + PanelMetrics.spacingXs
    default property alias content: body.data
    property alias footer: footerRow.start
    // The footer's controls at its right end; `footer` holds those at its left.
    property alias footerEnd: footerRow.end

    Item {
        width: root.width
        implicitHeight: body.implicitHeight + 2 * PanelMetrics.gutter

        ColumnLayout {
            id: body
            x: root.horizontalPadding
            y: PanelMetrics.gutter
            width: parent.width - 2 * root.horizontalPadding
            spacing: 0
        }
    }

    Rectangle {
        objectName: "panelStepFooter"
        width: root.width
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
