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
    implicitHeight: column.implicitHeight + 2 * PanelMetrics.cardPadding
    radius: PanelMetrics.radiusFloating

    Column {
        id: column
        x: PanelMetrics.cardPadding
        y: PanelMetrics.cardPadding
        width: root.width - 2 * PanelMetrics.cardPadding
        spacing: PanelMetrics.spacingS

        Symbol {
            objectName: "coachArrow"
            name: "arrow.up"
            size: PanelMetrics.inlineSymbolSize
            color: Theme.accent
            Accessible.ignored: true
            // Bobs between 1 below and 3 above its place, 0.7 s each way, while it shows.
            transform: Translate {
                id: bob
                y: 1
                SequentialAnimation on y {
                    running: root.visible
                    loops: Animation.Infinite
                    NumberAnimation { from: 1; to: -3; duration: Theme.breathe.duration; easing: Theme.breathe.easing }
                    NumberAnimation { from: -3; to: 1; duration: Theme.breathe.duration; easing: Theme.breathe.easing }
                }
            }
        }
        PanelText {
            width: parent.width
            text: qsTr("Your bar lives up here.")
            textStyle: TextStyle.Body
            weight: CadroWeight.Semibold
            wrapMode: Text.Wrap
        }
        PanelText {
            objectName: "coachDetail"
            width: parent.width
            text: root.detail
            textStyle: TextStyle.Footnote
            color: Theme.tertiaryInk
            wrapMode: Text.Wrap
        }
        Item {
            width: parent.width
            height: gotIt.implicitHeight + PanelMetrics.spacingXs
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
