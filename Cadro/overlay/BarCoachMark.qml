import QtQuick
import Cadro.Toolkit
import Cadro.Overlay
import Cadro.Shell

// The card under the bar that introduces it after set-up: an arrow bobbing up at the
// bar, where the bar lives, how to begin (`detail`, the overlay presenter's words for the
// hint) and a "Got it" button that emits `dismissed`. It is
// 300 wide; the text wraps inside it and is never cut. It reports itself as clickable.
PanelSurface {
    id: root

    required property string detail
    signal dismissed()

    HitRegion.enabled: true
    implicitWidth: 300
    implicitHeight: column.implicitHeight + 2 * 14
    radius: 14

    Column {
        id: column
        x: 14
        y: 14
        width: root.width - 2 * 14
        spacing: 6

        Symbol {
            objectName: "coachArrow"
            name: "arrow.up"
            size: 12
            color: Theme.accent
            Accessible.ignored: true
            // Bobs between 1 below and 3 above its place, 0.7 s each way, while it shows.
            transform: Translate {
                id: bob
                y: 1
                SequentialAnimation on y {
                    running: root.visible
                    loops: Animation.Infinite
                    NumberAnimation { from: 1; to: -3; duration: 700; easing.type: Easing.InOutQuad }
                    NumberAnimation { from: -3; to: 1; duration: 700; easing.type: Easing.InOutQuad }
                }
            }
        }
        PanelText {
            width: parent.width
            text: qsTr("Your bar lives up here.")
            size: 13
            weight: CadroWeight.Semibold
            wrapMode: Text.Wrap
        }
        PanelText {
            objectName: "coachDetail"
            width: parent.width
            text: root.detail
            size: 12
            color: Theme.faded(Theme.ink, 0.6)
            wrapMode: Text.Wrap
        }
        Item {
            width: parent.width
            height: gotIt.implicitHeight + 4
            DeskButton {
                id: gotIt
                objectName: "gotItButton"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                title: qsTr("Got it")
                kind: DeskButton.Secondary
                onClicked: root.dismissed()
            }
        }
    }
}
