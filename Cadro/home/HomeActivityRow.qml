import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Home

// The row of four tiles about the current week: calls, talk time, suggestions and the
// helpful rate. A figure that cannot be computed shows a dash.
RowLayout {
    id: root

    property homeWeekStats stats

    spacing: PanelMetrics.spacingM

    Tile { objectName: "callsTile"; value: root.stats.callsText; label: qsTr("Calls this week") }
    Tile { objectName: "talkTile"; value: root.stats.talkTimeText; label: qsTr("Talk time this week") }
    Tile { objectName: "suggestionsTile"; value: root.stats.suggestionsText; label: qsTr("Suggestions this week") }
    Tile { objectName: "helpfulTile"; value: root.stats.helpfulText; label: qsTr("Helpful rate") }

    component Tile: AppCardSurface {
        id: tile

        // A tile's own measures: the least height, so a row of tiles stays even when a label
        // takes one line; and its label's line height, packed under the figure.
        readonly property real minimumHeight: 64
        readonly property real labelLineHeight: 1.2

        property string value
        property string label

        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        Layout.minimumHeight: tile.minimumHeight
        implicitHeight: column.implicitHeight + 2 * PanelMetrics.spacingL
        Accessible.role: Accessible.StaticText
        Accessible.name: qsTr("%1: %2").arg(label).arg(value)

        ColumnLayout {
            id: column
            x: PanelMetrics.spacingL
            y: PanelMetrics.spacingL
            width: tile.width - 2 * PanelMetrics.spacingL
            spacing: PanelMetrics.spacingHair

            PanelText {
                objectName: "value"
                Layout.fillWidth: true
                text: tile.value
                textStyle: TextStyle.Lead
                weight: CadroWeight.Bold
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: Math.floor(font.pointSize * 0.7)
            }
            PanelText {
                Layout.fillWidth: true
                text: tile.label
                textStyle: TextStyle.Caption
                lineHeightMultiple: tile.labelLineHeight
                color: Theme.quaternaryInk
                wrapMode: Text.Wrap
                maximumLineCount: 2
            }
        }
    }
}
