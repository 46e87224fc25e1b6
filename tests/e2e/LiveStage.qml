import QtQuick
import Cadro.Toolkit
import Cadro.Shell
import Cadro.Live
import Cadro.Overlay

// A stand-in overlay root for the end-to-end run: the bar, with the live cards and the
// expanded panel below it. The whole window takes clicks.
Item {
    id: root

    required property DesktopController desktop
    required property OverlayWindow overlay

    Theme.dark: overlay.dark
    onWidthChanged: root.desktop.hitRegions = [Qt.rect(0, 0, root.width, root.height)]
    onHeightChanged: root.desktop.hitRegions = [Qt.rect(0, 0, root.width, root.height)]
    Component.onCompleted: root.desktop.hitRegions = [Qt.rect(0, 0, root.width, root.height)]

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 18
        spacing: 6

        BarView {
            anchors.horizontalCenter: parent.horizontalCenter
            controller: root.desktop
            overlay: root.overlay
        }
        LiveDropdowns {
            anchors.horizontalCenter: parent.horizontalCenter
            controller: root.desktop.live
        }
    }
}
