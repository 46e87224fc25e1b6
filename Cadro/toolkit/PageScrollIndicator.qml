import QtQuick
import QtQuick.Templates as T
import Cadro.Toolkit

// A page's vertical scroll indicator: a thin bar that fades in while the scroll area
// moves (`active`) and out when it stops.
T.ScrollIndicator {
    id: indicator
    objectName: "scrollIndicator"
    padding: PanelMetrics.spacingHair
    contentItem: Rectangle {
        implicitWidth: 4
        radius: PanelMetrics.radiusXs
        color: Theme.faintInk
        opacity: indicator.active ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.fade.duration; easing: Theme.fade.easing } }
    }
}
