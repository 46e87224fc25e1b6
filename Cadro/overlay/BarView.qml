import QtQuick
import Cadro.Toolkit
import Cadro.Shell

// The floating bar (being built).
Item {
    id: root
    required property DesktopController controller
    required property OverlayWindow overlay
    implicitWidth: 540
    implicitHeight: 44
}
