import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit

// A still mock-up of the floating bar during a call, for the tour's illustrations: the
// wordmark, the recording dot and time, the mode, the suggestions count and "End". It
// takes no data from a call and answers no input. Drawn dark: black on ink is Theme.paper.
Rectangle {
    id: pill

    // The number in the suggestions chip; drawn inverted with `highlightCount`.
    property int count: 0
    property bool highlightCount: false

    implicitWidth: row.implicitWidth + 2 * PanelMetrics.spacingM
    implicitHeight: PanelMetrics.barHeight
    radius: height / 2
    color: Theme.barSurface
    border.width: PanelMetrics.hairline
    border.color: Theme.separator

    component Chip: Rectangle {
        id: chip
        property string symbol
        property string text
        property color foreground: Theme.secondaryInk
        implicitWidth: chipRow.implicitWidth + 2 * PanelMetrics.spacingL
        implicitHeight: PanelMetrics.barControlHeight
        radius: height / 2
        color: Theme.hoverFill
        RowLayout {
            id: chipRow
            anchors.centerIn: parent
            spacing: PanelMetrics.spacingXs
            Symbol {
                visible: chip.symbol.length > 0
                name: chip.symbol
                size: Theme.styleSize(TextStyle.Badge)
                color: chip.foreground
            }
            PanelText {
                text: chip.text
                textStyle: TextStyle.Caption
                weight: CadroWeight.Medium
                color: chip.foreground
            }
        }
    }

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: PanelMetrics.spacingM

        Picture {
            Layout.leftMargin: PanelMetrics.spacingXs
            Layout.preferredHeight: PanelMetrics.spacingXl
            Layout.preferredWidth: implicitWidth * (PanelMetrics.spacingXl / Math.max(1, implicitHeight))
            source: ImageResource.cadroWordmark
        }
        Separator {
            orientation: Qt.Vertical
            implicitHeight: PanelMetrics.barControlHeight - PanelMetrics.spacingM
        }
        Rectangle {
            implicitWidth: PanelMetrics.pageDot
            implicitHeight: PanelMetrics.pageDot
            radius: width / 2
            color: Theme.recording
        }
        PanelText {
            text: qsTr("12:48")
            textStyle: TextStyle.Footnote
            weight: CadroWeight.Semibold
        }
        Chip { text: "Sales" }
        Chip {
            objectName: "suggestionsChip"
            symbol: "bubble.left.fill"
            text: String(pill.count)
            foreground: pill.highlightCount ? Theme.paper : Theme.secondaryInk
            color: pill.highlightCount ? Theme.ink : Theme.hoverFill
        }
        Rectangle {
            implicitWidth: endLabel.implicitWidth + 2 * PanelMetrics.spacingL
            implicitHeight: PanelMetrics.barControlHeight
            radius: height / 2
            color: Theme.accent
            PanelText {
                id: endLabel
                anchors.centerIn: parent
                text: qsTr("End")
                textStyle: TextStyle.Caption
                weight: CadroWeight.Bold
                color: Theme.paper
            }
        }
    }
}
