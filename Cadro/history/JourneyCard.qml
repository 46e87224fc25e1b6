import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Panel

// How far a call moved toward its goal: its headline, the positions it started and ended
// at with a bar between them and the progress figure, its strong moves and its missed
// opportunities. The bar is clamped to its ends; the figure reads as the server sent it.
ColumnLayout {
    id: root

    // The track's thickness, this card's own: heavier than a slider's, it is the card's figure.
    readonly property real trackThickness: 6

    required property journeyAnalytics journey

    spacing: PanelMetrics.spacingXl

    AppSectionTitle {
        Layout.fillWidth: true
        text: qsTr("Call journey")
    }

    Item {
        Layout.fillWidth: true
        implicitHeight: card.implicitHeight + 2 * PanelMetrics.cardPadding

        AppCardSurface { anchors.fill: parent }

        ColumnLayout {
            id: card
            x: PanelMetrics.cardPadding
            y: PanelMetrics.cardPadding
            width: parent.width - 2 * PanelMetrics.cardPadding
            spacing: PanelMetrics.spacingXl

            PanelText {
                objectName: "headline"
                Layout.fillWidth: true
                visible: root.journey.headline.length > 0
                text: root.journey.headline
                textStyle: TextStyle.Callout
                lineHeightMultiple: PanelMetrics.cardLineHeight
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: PanelMetrics.spacingS

                // The two ends at the track's ends. Each shows whole when both fit beside the
                // gap between them; else the longer one gives way first, but neither below
                // half the room. Placed by hand: a row layout gave a short end a width a
                // fraction of a pixel short of its text, which cut it beside a wide empty gap.
                Item {
                    id: ends
                    Layout.fillWidth: true
                    implicitHeight: Math.max(startText.implicitHeight, endText.implicitHeight)
                    readonly property real room: width - PanelMetrics.spacingXl

                    PanelText {
                        id: startText
                        objectName: "startPosition"
                        width: Math.min(implicitWidth, Math.max(ends.room / 2, ends.room - endText.implicitWidth))
                        text: root.journey.startPosition.length > 0 ? root.journey.startPosition : qsTr("Start")
                        textStyle: TextStyle.Caption
                        weight: CadroWeight.Medium
                        color: Theme.tertiaryInk
                        elide: Text.ElideRight
                    }
                    PanelText {
                        id: endText
                        objectName: "endPosition"
                        anchors.right: parent.right
                        width: Math.min(implicitWidth, Math.max(ends.room / 2, ends.room - startText.implicitWidth))
                        text: root.journey.actualEndPosition.length > 0 ? root.journey.actualEndPosition : qsTr("End")
                        textStyle: TextStyle.Caption
                        weight: CadroWeight.Medium
                        color: Theme.tertiaryInk
                        horizontalAlignment: Text.AlignRight
                        elide: Text.ElideRight
                    }
                }

                Rectangle {
                    id: track
                    objectName: "track"
                    Layout.fillWidth: true
                    implicitHeight: root.trackThickness
                    radius: height / 2
                    color: Theme.separator

                    Rectangle {
                        objectName: "fill"
                        width: track.width * root.journey.progressFraction
                        height: track.height
                        radius: height / 2
                        visible: width > 0
                        color: Theme.accent
                    }
                }

                PanelText {
                    objectName: "figure"
                    text: qsTr("%1% progress made").arg(root.journey.progressMadePct)
                    textStyle: TextStyle.Footnote
                    weight: CadroWeight.Semibold
                    color: Theme.accent
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            JourneyList {
                objectName: "strongMoves"
                Layout.fillWidth: true
                visible: root.journey.strongMoves.length > 0
                symbol: "arrow.up.right.circle.fill"
                title: qsTr("Strong moves")
                tint: Theme.positive
                items: root.journey.strongMoves
            }
            JourneyList {
                objectName: "missedOpportunities"
                Layout.fillWidth: true
                visible: root.journey.missedOpportunities.length > 0
                symbol: "exclamationmark.circle.fill"
                title: qsTr("Missed opportunities")
                tint: Theme.warning
                items: root.journey.missedOpportunities
            }
        }
    }
}
