import QtQuick
import QtQuick.Templates as T
import Cadro.Toolkit

// The hairline between groups of a PanelMenu's rows. A hidden one takes no room.
T.MenuSeparator {
    implicitWidth: 240
    implicitHeight: visible ? 9 : 0
    padding: 0
    contentItem: Item {
        Separator {
            x: PanelMetrics.spacingXl
            width: parent.width - 2 * PanelMetrics.spacingXl
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
