import QtQuick
import Cadro.Toolkit

// The orange capsule that names a server environment other than production; nothing,
// taking no room, for production. It takes no clicks.
Item {
    id: root

    property string label
    property string toolTip

    visible: label.length > 0
    implicitWidth: visible ? capsule.width + PanelMetrics.spacingM : 0
    implicitHeight: visible ? capsule.height : 0

    Rectangle {
        id: capsule
        anchors.verticalCenter: parent.verticalCenter
        width: text.implicitWidth + 2 * PanelMetrics.spacingS
        height: text.implicitHeight + PanelMetrics.spacingXs
        radius: height / 2
        color: Theme.warning
        // Dark on the orange in either appearance, as the bar's own surface.
        PanelText {
            id: text
            anchors.centerIn: parent
            text: root.label
            textStyle: TextStyle.Badge
            color: Theme.barSurface
        }
    }
    HoverHandler { id: hover }
    PanelToolTip { visible: hover.hovered; text: root.toolTip }
}
