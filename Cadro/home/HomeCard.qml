import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit

// The frame of a home card: its content column, `cardPadding` in from the card surface,
// spaced s(10), as wide as offered.
AppCardSurface {
    id: root

    default property alias content: column.data
    property alias spacing: column.spacing

    implicitHeight: column.implicitHeight + 2 * PanelMetrics.cardPadding

    ColumnLayout {
        id: column
        x: PanelMetrics.cardPadding
        y: PanelMetrics.cardPadding
        width: root.width - 2 * PanelMetrics.cardPadding
        spacing: PanelMetrics.scaled(10)
    }
}
