import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Panel

// How far a call moved toward its goal: its headline, the positions it started and ended
// at with a bar between them and the progress figure, its strong moves and its missed
// opportunities. The bar is clamped to its ends; the figure reads as the server sent it.
ColumnLayout {
    id: root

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
                lineHeightMultiple: 1.3
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: PanelMetrics.spacingS

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    PanelText {
                        objectName: "startPosition"
                        Layout.maximumWidth: implicitWidth
                        Layout.fillWidth: true
                        text: root.journey.startPosition.length > 0 ? root.journey.startPosition : qsTr("Start")
                        textStyle: TextStyle.Caption
                        weight: CadroWeight.Medium
                        color: Theme.tertiaryInk
                        elide: Text.ElideRight
                    }
                    Item { Layout.fillWidth: true; Layout.minimumWidth: PanelMetrics.spacingXl }
                    PanelText {
                        objectName: "endPosition"
                        Layout.maximumWidth: implicitWidth
                        Layout.fillWidth: true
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
                    implicitHeight: 6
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
