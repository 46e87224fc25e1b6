import QtQuick
import Cadro.Toolkit

// The thin rule between groups of the bar: 1 x 22 in ink 0.1, 8 of padding either side.
Item {
    implicitWidth: 1 + 2 * PanelMetrics.spacingM
    implicitHeight: 22

    Separator {
        anchors.centerIn: parent
        orientation: Qt.Vertical
        height: parent.implicitHeight
    }
}
