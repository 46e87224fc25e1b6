import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Home

// The 3C card: the three coaching scores averaged over recent calls, each a bar with its
// percentage and, when any score moved, its trend; the info button that explains them;
// and the line about the latest call's analysis.
HomeCard {
    id: root

    property homeThreeC card

    RowLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingS

        PanelText {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            text: qsTr("YOUR 3C")
            textStyle: TextStyle.Heading
            color: Theme.quaternaryInk
        }
        ThreeCInfoButton { objectName: "threeCInfo" }
        PanelText {
            objectName: "averageLine"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            visible: root.card.hasPerformance
            text: root.card.averageText
            textStyle: TextStyle.Caption
            weight: CadroWeight.Medium
            color: Theme.faintInk
        }
    }

    ColumnLayout {
        objectName: "scoreRows"
        Layout.fillWidth: true
        visible: root.card.hasPerformance
        spacing: PanelMetrics.scaled(9)

        Repeater {
            model: root.card.rows
            delegate: RowLayout {
                id: row

                // The row's values (a homeThreeCRow); as `var`, its enum reads as a number.
                required property var modelData

                Layout.fillWidth: true
                spacing: PanelMetrics.spacingL

                PanelText {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Layout.preferredWidth: PanelMetrics.textWidth(88)
                    text: row.modelData.name
                    textStyle: TextStyle.Body
                    weight: CadroWeight.Semibold
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                HomeBar {
                    Layout.fillWidth: true
                    fraction: row.modelData.fraction
                    fillOpacity: row.modelData.fillOpacity
                }
                PanelText {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Layout.preferredWidth: PanelMetrics.textWidth(44)
                    horizontalAlignment: Text.AlignRight
                    text: row.modelData.scoreText
                    textStyle: TextStyle.Body
                    weight: CadroWeight.Bold
                }
                HomeToneText {
                    objectName: "trend"
                    Layout.preferredWidth: PanelMetrics.textWidth(40)
                    horizontalAlignment: Text.AlignRight
                    visible: root.card.showsTrend
                    text: row.modelData.trend.text
                    tone: row.modelData.trend.tone
                    textStyle: TextStyle.Footnote
                    weight: tone === HomeTone.Faint ? CadroWeight.Medium : CadroWeight.Semibold
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        visible: root.card.hasMessage
        spacing: PanelMetrics.spacingS

        Spinner {
            objectName: "analysisSpinner"
            visible: root.card.isPending
            size: PanelMetrics.inlineSymbolSize
        }
        PanelText {
            objectName: "analysisMessage"
            Layout.fillWidth: true
            text: root.card.message
            textStyle: TextStyle.Footnote
            lineHeightMultiple: PanelMetrics.cardLineHeight
            color: Theme.tertiaryInk
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
