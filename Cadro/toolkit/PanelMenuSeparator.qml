import QtQuick
import QtQuick.Templates as T
import Cadro.Toolkit

// The hairline between groups of a PanelMenu's rows. A hidden one takes no room.
T.MenuSeparator {
    implicitWidth: 240
    implicitHeight: visible ? 9 : 0
    padding: 0
    contentItem: Item {
        Rectangle {
            x: PanelMetrics.spacingXl
            width: parent.width - 2 * PanelMetrics.spacingXl
            height: 1
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.separator
        }
    }
}
