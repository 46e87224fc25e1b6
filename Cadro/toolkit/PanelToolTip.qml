import QtQuick
import QtQuick.Templates as T
import Cadro.Toolkit

// The tooltip of the panel controls: a small plain-text label on the surface colours.
T.ToolTip {
    id: control

    delay: 600
    padding: PanelMetrics.spacingS
    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: parent ? parent.height + PanelMetrics.spacingS : 0
    implicitWidth: contentItem.implicitWidth + 2 * padding
    implicitHeight: contentItem.implicitHeight + 2 * padding

    contentItem: PanelText {
        text: control.text
        textStyle: TextStyle.Caption
        color: Theme.ink
    }

    background: Rectangle {
        radius: PanelMetrics.radiusM
        color: Theme.dark ? Qt.rgba(0.16, 0.16, 0.17, 0.98) : Qt.rgba(0.98, 0.98, 0.98, 0.98)
        border.width: 1
        border.color: Theme.separator
    }
}
