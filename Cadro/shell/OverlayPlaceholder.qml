import QtQuick
import Cadro.Toolkit
import Cadro.Shell

// The overlay's root view until the bar's own views take its place: the bar as a plain
// surface near the top of the window, which reports itself as the one hit region and
// drags the window. It fills the window; its coordinates are the overlay's.
Item {
    id: root

    required property DesktopController desktop
    required property OverlayWindow overlay

    // The root view's top padding: the content's top rests 6 below the screen's free area.
    readonly property real topPadding: 18
    readonly property rect barRegion: Qt.rect(bar.x, bar.y, bar.width, bar.height)

    Theme.dark: overlay.dark

    onBarRegionChanged: root.desktop.hitRegions = [root.barRegion]
    Component.onCompleted: root.desktop.hitRegions = [root.barRegion]

    PanelSurface {
        id: bar
        objectName: "bar"
        width: 420
        height: 52
        radius: 26
        x: Math.round((root.width - width) / 2)
        y: root.topPadding

        Row {
            anchors.centerIn: parent
            spacing: 10

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 8
                radius: 4
                color: root.desktop.isSignedIn ? Theme.positive : Theme.faded(Theme.ink, 0.35)
            }
            PanelText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Cadro")
                size: 14
                weight: CadroWeight.Semibold
            }
            PanelText {
                anchors.verticalCenter: parent.verticalCenter
                text: root.desktop.isSignedIn ? qsTr("Signed in") : qsTr("Not signed in")
                size: 12
                color: Theme.faded(Theme.ink, 0.6)
            }
            KeyHint {
                anchors.verticalCenter: parent.verticalCenter
                keys: [KeyNames.modifier, KeyNames.shift, "W"]
                label: qsTr("hide")
            }
        }

        MouseArea {
            anchors.fill: parent
            onPressed: root.overlay.dragPressed()
            onPositionChanged: root.overlay.dragMoved()
            onReleased: root.overlay.dragEnded()
            onCanceled: root.overlay.dragEnded()
        }
    }
}
