import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Home

// The sales-progress card: how far recent calls moved the buyer toward their goals. The
// title and the explanation, then, once a call was analyzed, the headline, three tiles
// (average progress with its trend, goals reached, best call), the last call's goal with
// its Start/Goal bar, the chart, and the focus for the next call. With text set larger
// the explanation moves below the card, the headline under the title, and the goal and
// focus lines stack.
ColumnLayout {
    id: root

    property homeSales card

    readonly property bool large: PanelMetrics.textScale > 1
    // A tile's figure sits a pixel over its label, off the grid on purpose: the two read as one.
    readonly property real tileSpacing: 1
    readonly property string explanation:
        qsTr("How far each call moved the buyer toward its goal. 100% means the goal was reached.")

    spacing: PanelMetrics.scaled(8)

    HomeCard {
        objectName: "salesSurface"
        Layout.fillWidth: true
        // 26 in the large layout, not scaled.
        spacing: root.large ? 2 * PanelMetrics.spacingXl + PanelMetrics.spacingHair : PanelMetrics.scaled(10)

        ColumnLayout {
            Layout.fillWidth: true
            spacing: root.large ? PanelMetrics.spacingL : PanelMetrics.scaled(3)

            AppSectionTitle {
                Layout.fillWidth: true
                text: "Sales progress"
                trailing: root.card.windowLabel
            }
            Explanation { visible: !root.large }
            Headline { visible: root.large && root.card.headline.length > 0 }
        }

        PanelText {
            objectName: "noCalls"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Layout.fillWidth: true
            Layout.topMargin: PanelMetrics.spacingL
            Layout.bottomMargin: PanelMetrics.spacingL
            visible: !root.card.hasContent
            text: qsTr("No analyzed calls yet")
            textStyle: TextStyle.Body
            color: Theme.tertiaryInk
        }

        Headline { visible: !root.large && root.card.headline.length > 0 }

        WeightedColumns {
            objectName: "tiles"
            Layout.fillWidth: true
            visible: root.card.hasContent
            weights: [30, 16, 16]
            spacing: PanelMetrics.spacingXl

            ColumnLayout {
                spacing: root.tileSpacing
                RowLayout {
                    spacing: PanelMetrics.spacingM
                    PanelText {
                        objectName: "average"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        text: root.card.averageText
                        textStyle: TextStyle.Title
                        weight: CadroWeight.Bold
                    }
                    TrendBadge {}
                }
                TileLabel { text: qsTr("Average progress"); shrinks: false }
            }
            ColumnLayout {
                spacing: root.tileSpacing
                TileValue { objectName: "goalsReached"; text: root.card.goalsText }
                TileLabel { text: "Goals reached" }
            }
            ColumnLayout {
                spacing: root.tileSpacing
                TileValue { objectName: "bestCall"; text: root.card.bestText }
                TileLabel { text: "Best call" }
            }
        }

        GoalBlock {
            objectName: "goalBlock"
            Layout.fillWidth: true
            visible: root.card.hasContent && root.card.showsGoal
        }

        HomeSparkline {
            objectName: "sparkline"
            Layout.fillWidth: true
            visible: root.card.hasContent && root.card.showsChart
            chart: root.card.chart
        }

        GridLayout {
            objectName: "focusLine"
            Layout.fillWidth: true
            visible: root.card.hasContent && root.card.focus.length > 0
            columns: root.large ? 1 : 2
            columnSpacing: PanelMetrics.spacingS
            rowSpacing: PanelMetrics.scaled(3)

            PanelText {
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Layout.alignment: Qt.AlignTop
                text: root.large ? qsTr("Focus next") : qsTr("Focus next:")
                textStyle: TextStyle.Control
                weight: CadroWeight.Semibold
                color: Theme.accent
            }
            PanelText {
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Layout.fillWidth: true
                text: root.card.focus
                textStyle: TextStyle.Control
                lineHeightMultiple: PanelMetrics.cardLineHeight
                color: Theme.secondaryInk
                wrapMode: Text.Wrap
                maximumLineCount: root.large ? 4 : 2
                elide: Text.ElideRight
            }
        }
    }

    Explanation {
        Layout.leftMargin: PanelMetrics.spacingXs
        Layout.rightMargin: PanelMetrics.spacingXs
        visible: root.large
    }

    component Explanation: PanelText {
        objectName: "explanation"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Layout.fillWidth: true
        text: root.explanation
        textStyle: TextStyle.Caption
        lineHeightMultiple: PanelMetrics.cardLineHeight
        color: Theme.quaternaryInk
        wrapMode: Text.Wrap
    }

    component Headline: PanelText {
        objectName: "headline"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Layout.fillWidth: true
        text: root.card.headline
        textStyle: TextStyle.Callout
        lineHeightMultiple: PanelMetrics.cardLineHeight
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }

    component TileValue: PanelText {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        textStyle: TextStyle.Lead
        weight: CadroWeight.Bold
    }

    component TileLabel: PanelText {
        property bool shrinks: true
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Layout.fillWidth: true
        textStyle: TextStyle.Caption
        color: Theme.quaternaryInk
        maximumLineCount: 1
        elide: Text.ElideRight
        fontSizeMode: shrinks ? Text.HorizontalFit : Text.FixedSize
        minimumPointSize: Math.floor(font.pointSize * 0.8)
    }

    component TrendBadge: Rectangle {
        objectName: "trendBadge"
        implicitWidth: badgeText.implicitWidth + 2 * PanelMetrics.spacingM
        implicitHeight: PanelMetrics.spacingXxl + PanelMetrics.spacingM
        radius: height / 2
        color: Theme.faded(badgeText.color, Theme.tintOpacity)

        HomeToneText {
            id: badgeText
            anchors.centerIn: parent
            text: root.card.badge.text
            tone: root.card.badge.tone
            textStyle: TextStyle.Caption
            weight: CadroWeight.Bold
        }
        HoverHandler { id: badgeHover }
        PanelToolTip {
            visible: badgeHover.hovered
            text: qsTr("Recent calls compared with earlier ones in this window")
        }
    }

    // The last call's goal: its status, the Start/Goal bar and the percentage.
    component GoalBlock: Rectangle {
        id: block

        readonly property real inset: root.large ? 0 : PanelMetrics.scaled(10)

        implicitHeight: goalColumn.implicitHeight + 2 * inset
        radius: PanelMetrics.radiusL
        color: root.large ? "transparent" : Theme.fill

        HoverHandler { id: goalHover }
        PanelToolTip {
            visible: goalHover.hovered
            text: root.card.goalDetail
        }

        ColumnLayout {
            id: goalColumn
            x: block.inset
            y: block.inset
            width: block.width - 2 * block.inset
            spacing: PanelMetrics.scaled(5)

            RowLayout {
                Layout.fillWidth: true
                spacing: PanelMetrics.spacingS

                // Large, the label takes the row's rest and the status sits at its end;
                // small, the goal's own text between them does.
                PanelText {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Layout.fillWidth: root.large
                    text: root.large ? qsTr("Last call's goal") : qsTr("Last call's goal:")
                    textStyle: TextStyle.Footnote
                    weight: CadroWeight.Semibold
                    color: Theme.tertiaryInk
                }
                PanelText {
                    objectName: "goalText"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Layout.fillWidth: true
                    visible: !root.large
                    text: root.card.goalText
                    textStyle: TextStyle.Footnote
                    weight: CadroWeight.Medium
                    color: Theme.secondaryInk
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                HomeToneText {
                    objectName: "goalStatus"
                    Layout.leftMargin: PanelMetrics.spacingXs
                    text: root.card.status.text
                    tone: root.card.status.tone
                    textStyle: TextStyle.Caption
                    weight: CadroWeight.Semibold
                }
            }
            PanelText {
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Layout.fillWidth: true
                Layout.bottomMargin: PanelMetrics.scaled(2)
                visible: root.large
                text: root.card.goalText
                textStyle: TextStyle.Control
                lineHeightMultiple: PanelMetrics.cardLineHeight
                color: Theme.secondaryInk
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: PanelMetrics.spacingM

                PanelText { Accessible.role: Accessible.StaticText; Accessible.name: text; text: qsTr("Start"); textStyle: TextStyle.Tag; weight: CadroWeight.Medium; color: Theme.faintInk }
                Item {
                    objectName: "goalBar"
                    Layout.fillWidth: true
                    implicitHeight: PanelMetrics.spacingS

                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: Theme.hoverFill
                    }
                    Rectangle {
                        objectName: "goalFill"
                        height: parent.height
                        width: Math.max(parent.height, parent.width * root.card.goalFraction)
                        radius: height / 2
                        color: Theme.accent
                    }
                }
                PanelText { Accessible.role: Accessible.StaticText; Accessible.name: text; text: qsTr("Goal"); textStyle: TextStyle.Tag; weight: CadroWeight.Medium; color: Theme.faintInk }
                PanelText {
                    objectName: "goalPercent"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Layout.minimumWidth: PanelMetrics.textWidth(34)
                    horizontalAlignment: Text.AlignRight
                    text: root.card.goalPercentText
                    textStyle: TextStyle.Caption
                    weight: CadroWeight.Bold
                }
            }
        }
    }
}
