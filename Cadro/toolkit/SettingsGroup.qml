import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit

// A titled card holding a group of rows, with an optional accessory at the end of the
// title row. The card spans the full width however short its rows are.
ColumnLayout {
    id: root

    property string title
    default property alias content: rows.data
    property alias accessory: accessoryRow.data

    spacing: PanelMetrics.spacingM

    RowLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingL
        AppSectionTitle {
            Layout.fillWidth: true
            text: root.title
        }
        Row {
            id: accessoryRow
        }
    }

    Item {
        Layout.fillWidth: true
        implicitHeight: rows.implicitHeight + 2 * PanelMetrics.cardPadding
        implicitWidth: rows.implicitWidth + 2 * PanelMetrics.cardPadding

        AppCardSurface {
            anchors.fill: parent
        }
        ColumnLayout {
            id: rows
            anchors.fill: parent
            anchors.margins: PanelMetrics.cardPadding
            spacing: PanelMetrics.spacingXxl
        }
    }
}
