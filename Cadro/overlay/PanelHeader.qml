import QtQuick
import Cadro.Toolkit
import Cadro.Shell

// The capsule above the onboarding panel (being built).
Item {
    id: root
    required property DesktopController controller
    required property OverlayWindow overlay
}
