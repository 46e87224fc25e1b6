import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Onboarding

// The tour's second illustration: the bar mock-up with its suggestions count lit, over a
// live summary card of fixed sample sections whose blocks appear in turn.
Column {
    id: preview

    // Each section: { title, items }; titles show in capitals.
    property var sections: []

    spacing: PanelMetrics.spacingL

    component Tab: Rectangle {
        id: tab
        property string text
        property bool selected: false
        implicitWidth: label.implicitWidth + 2 * PanelMetrics.spacingL
        implicitHeight: PanelMetrics.barControlHeight
        radius: height / 2
        color: selected ? Theme.ink : Theme.fill
        PanelText {
            id: label
            anchors.centerIn: parent
            text: tab.text
            textStyle: TextStyle.Caption
            weight: CadroWeight.Semibold
            color: tab.selected ? Theme.paper : Theme.tertiaryInk
        }
    }

    PreviewBarPill {
        anchors.horizontalCenter: parent.horizontalCenter
        count: 7
        highlightCount: true
    }

    Rectangle {
        objectName: "summaryCard"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(preview.width, PanelMetrics.illustrationCardWidth)
        implicitHeight: cardColumn.implicitHeight + 2 * PanelMetrics.cardPadding
        radius: PanelMetrics.radiusFloating
        color: Theme.cardSurface
        border.width: PanelMetrics.hairline
        border.color: Theme.separator

        ColumnLayout {
            id: cardColumn
            x: PanelMetrics.cardPadding
            y: PanelMetrics.cardPadding
            width: parent.width - 2 * PanelMetrics.cardPadding
            spacing: PanelMetrics.spacingXl

            RowLayout {
                spacing: PanelMetrics.spacingS
                Tab { text: "Live summary"; selected: true }
                Tab { text: "Suggestions" }
            }

            Repeater {
                model: preview.sections
                Item {
                    id: block
                    required property int index
                    required property var modelData
                    Layout.fillWidth: true
                    implicitHeight: blockAppear.implicitHeight

                    Staggered {
                        id: blockAppear
                        width: parent.width
                        index: block.index + 2

                        ColumnLayout {
                            width: parent.width
                            spacing: PanelMetrics.spacingXs

                            PanelText {
                                objectName: "sectionTitle"
                                text: block.modelData.title.toUpperCase()
                                textStyle: TextStyle.Badge
                                color: Theme.quaternaryInk
                            }
                            Repeater {
                                model: block.modelData.items
                                RowLayout {
                                    required property string modelData
                                    Layout.fillWidth: true
                                    spacing: PanelMetrics.spacingM
                                    Rectangle {
                                        Layout.alignment: Qt.AlignTop
                                        Layout.topMargin: PanelMetrics.spacingS
                                        implicitWidth: PanelMetrics.spacingXs
                                        implicitHeight: PanelMetrics.spacingXs
                                        radius: width / 2
                                        color: Theme.accent
                                    }
                                    PanelText {
                                        Layout.fillWidth: true
                                        text: parent.modelData
                                        textStyle: TextStyle.Footnote
                                        color: Theme.secondaryInk
                                        wrapMode: Text.Wrap
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
