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
    implicitWidth: row.implicitWidth + 2 * PanelMetrics.spacingS
    implicitHeight: PanelMetrics.barHeight
    radius: height / 2

    OverlayDragHandler { overlay: root.overlay }

    Row {
        id: row
        x: PanelMetrics.spacingS
        height: parent.height

        BarWordmark { anchors.verticalCenter: parent.verticalCenter }
        EnvironmentBadge {
            anchors.verticalCenter: parent.verticalCenter
            label: root.controller.live.environmentLabel
            toolTip: root.controller.live.environmentToolTip
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: PanelMetrics.spacingXs
            spacing: PanelMetrics.spacingM
            PanelText {
                objectName: "headerTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                textStyle: TextStyle.Body
                weight: CadroWeight.Medium
                color: Theme.secondaryInk
                maximumLineCount: 1
            }
            BarIconButton {
                id: headerClose
                objectName: "headerClose"
                anchors.verticalCenter: parent.verticalCenter
                side: PanelMetrics.controlHeight
                systemName: "xmark"
                symbolSize: PanelMetrics.smallSymbolSize
                help: root.closeToolTip
                // Only the circle inside the square takes the click.
                containmentMask: QtObject {
                    function contains(point: point): bool {
                        return Math.hypot(point.x - headerClose.width / 2, point.y - headerClose.height / 2) <= headerClose.width / 2
                    }
                }
                onClicked: root.closeRequested()
            }
        }
    }
}
