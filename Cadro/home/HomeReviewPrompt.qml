import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit

// The wide button that invites the user to review the latest call: an accent-tinted
// rounded card with the meeting's title under "Review your last call".
Pressable {
    id: root

    // The latest meeting's display title.
    property string title

    property real hoverAmount: hovered ? 1 : 0
    Behavior on hoverAmount { NumberAnimation { duration: Theme.hoverFade.duration; easing: Theme.hoverFade.easing } }

    pressScale: 0.99
    implicitHeight: PanelMetrics.scaled(44)
    leftPadding: PanelMetrics.cardPadding
    rightPadding: PanelMetrics.cardPadding
    Accessible.name: qsTr("Review your last call")

    background: Rectangle {
        radius: PanelMetrics.radiusXxl
        color: Theme.faded(Theme.accent, 0.10 + 0.06 * root.hoverAmount)
        border.width: 1
        border.color: Theme.faded(Theme.accent, 0.35)
    }

    contentItem: RowLayout {
        spacing: PanelMetrics.spacingL

        Symbol {
            name: "star.bubble.fill"
            size: 16
            color: Theme.accent
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: PanelMetrics.spacingHair

            PanelText {
                Layout.fillWidth: true
                text: qsTr("Review your last call")
                textStyle: TextStyle.Headline
                weight: CadroWeight.Semibold
                color: Theme.brightened(Theme.ink, root.pressBrightness)
            }
            PanelText {
                objectName: "reviewTitle"
                Layout.fillWidth: true
                text: root.title
                textStyle: TextStyle.Footnote
                color: Theme.quaternaryInk
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
        Symbol {
            name: "arrow.right"
            size: 11
            color: Theme.accent
        }
    }
}
