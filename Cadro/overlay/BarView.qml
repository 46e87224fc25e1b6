import QtQuick
import Cadro.Toolkit
import Cadro.Shell

// The floating bar (being built). Until then a plain capsule that takes clicks and drags
// the overlay, so the root and the window can be driven.
Item {
    id: root
    required property DesktopController controller
    required property OverlayWindow overlay
    implicitWidth: 540
    implicitHeight: 44

    PanelSurface {
        anchors.fill: parent
        radius: height / 2
        HitRegion.enabled: true

        MouseArea {
            anchors.fill: parent
            onPressed: if (root.overlay) root.overlay.dragPressed()
            onPositionChanged: if (root.overlay) root.overlay.dragMoved()
            onReleased: if (root.overlay) root.overlay.dragEnded()
            onCanceled: if (root.overlay) root.overlay.dragEnded()
        }
    }
}
