import QtQuick
import Cadro.Toolkit

// A hairline between groups of content. A horizontal one is a hairline high and takes the
// width it is given; a vertical one is a hairline wide and takes the height it is given.
Rectangle {
    property int orientation: Qt.Horizontal

    implicitWidth: orientation === Qt.Vertical ? PanelMetrics.hairline : 0
    implicitHeight: orientation === Qt.Vertical ? 0 : PanelMetrics.hairline
    color: Theme.separator
}
