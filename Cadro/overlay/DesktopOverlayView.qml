import QtQuick
import Cadro.Toolkit
import Cadro.Shell

// The overlay's root view (being built).
Item {
    id: root
    required property DesktopController desktop
    required property OverlayWindow overlay
}
