import QtQuick
import Cadro.Toolkit
import Cadro.Shell
import Cadro.Live

// A stand-in overlay root for the end-to-end run: a bar with the Start button while idle
// and the live bar's row afterwards, the dropped and docked cards and the expanded panel
// below it. The whole window takes clicks. Like the idle bar, it loads the templates.
Item {
    id: root

    required property DesktopController desktop
    required property OverlayWindow overlay

    readonly property LiveController live: desktop.live

    Theme.dark: overlay.dark
    onWidthChanged: root.desktop.hitRegions = [Qt.rect(0, 0, root.width, root.height)]
    onHeightChanged: root.desktop.hitRegions = [Qt.rect(0, 0, root.width, root.height)]
    Component.onCompleted: {
        root.desktop.hitRegions = [Qt.rect(0, 0, root.width, root.height)]
        root.live.refreshSetups()
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 18
        spacing: 8

        PanelSurface {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(260, liveRow.implicitWidth + 24)
            height: 52
            radius: 26

            BarButton {
                anchors.centerIn: parent
                visible: !liveRow.visible
                title: qsTr("Start")
                Accessible.name: qsTr("Start a meeting")
                onClicked: root.live.startMeeting()
            }
            LiveBarContent {
                id: liveRow
                anchors.centerIn: parent
                controller: root.live
            }
        }

        LiveDropdowns {
            anchors.horizontalCenter: parent.horizontalCenter
            controller: root.live
        }
    }
}
