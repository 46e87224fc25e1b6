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

    pressScale: pressRow
    implicitHeight: PanelMetrics.scaled(44)
    leftPadding: PanelMetrics.cardPadding
    rightPadding: PanelMetrics.cardPadding
    Accessible.name: qsTr("Review your last call")

    background: Rectangle {
        radius: PanelMetrics.radiusXxl
        color: Theme.faded(Theme.accent, Theme.noticeOpacity + (Theme.hoverTintOpacity - Theme.noticeOpacity) * root.hoverAmount)
        border.width: PanelMetrics.hairline
        border.color: Theme.faded(Theme.accent, Theme.outlineOpacity)
    }

    contentItem: RowLayout {
        spacing: PanelMetrics.spacingL

        Symbol {
            name: "star.bubble.fill"
            size: PanelMetrics.leadSymbolSize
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
            size: PanelMetrics.smallSymbolSize
            color: Theme.accent
        }
    }
}
