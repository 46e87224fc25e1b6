import QtQuick
import Cadro.Toolkit
import Cadro.Overlay
import Cadro.Shell
import Cadro.Live

// The capsule that takes the bar's place above the onboarding panel: the wordmark, the
// environment badge, what the panel is used for and a close button that finishes a
// profile edit or folds set-up into the bar (`closeRequested`). It is as wide as its
// content and 44 high, drags the overlay like the bar, and reports itself as clickable.
PanelSurface {
    id: root

    required property DesktopController controller
    required property OverlayWindow overlay
    required property string title
    required property string closeToolTip
    signal closeRequested()

    HitRegion.enabled: true
    implicitWidth: row.implicitWidth + 2 * 6
    implicitHeight: 44
    radius: height / 2

    OverlayDragHandler { overlay: root.overlay }

    Row {
        id: row
        x: 6
        height: parent.height

        BarWordmark { anchors.verticalCenter: parent.verticalCenter }
        EnvironmentBadge {
            anchors.verticalCenter: parent.verticalCenter
            label: root.controller.live.environmentLabel
            toolTip: root.controller.live.environmentToolTip
        }
        Item { width: 4; height: 1 }
        PanelText {
            objectName: "headerTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            size: 13
            weight: CadroWeight.Medium
            color: Theme.faded(Theme.ink, 0.75)
            maximumLineCount: 1
        }
        Item { width: 8; height: 1 }
        BarIconButton {
            objectName: "headerClose"
            anchors.verticalCenter: parent.verticalCenter
            side: 30
            systemName: "xmark"
            symbolSize: 11
            help: root.closeToolTip
            // Only the circle inside the square takes the click.
            containmentMask: QtObject {
                function contains(point: point): bool {
                    return Math.hypot(point.x - 15, point.y - 15) <= 15
                }
            }
            onClicked: root.closeRequested()
        }
    }
}
