import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit

// The placeholder of the home page while it loads: grey blocks breathing between full and
// dimmed opacity, 0.9 s each way, for as long as it is shown.
ColumnLayout {
    id: root

    // The blocks stand for the page's cards, at about their heights: the sales card, the
    // chart and a row of activity tiles.
    readonly property real salesBlockHeight: 112
    readonly property real chartBlockHeight: 190
    readonly property real tileBlockHeight: 64

    spacing: PanelMetrics.spacingXxl
    Accessible.role: Accessible.Indicator
    Accessible.name: qsTr("Loading")

    SequentialAnimation on opacity {
        loops: Animation.Infinite
        running: root.visible
        NumberAnimation { from: 1; to: Theme.dimmedOpacity; duration: Theme.breathe.duration; easing: Theme.breathe.easing }
        NumberAnimation { from: Theme.dimmedOpacity; to: 1; duration: Theme.breathe.duration; easing: Theme.breathe.easing }
    }

    component Block: Rectangle {
        Layout.fillWidth: true
        radius: PanelMetrics.radiusXxl
        color: Theme.fill
    }

    Block { Layout.preferredHeight: root.salesBlockHeight }
    Block { Layout.preferredHeight: root.chartBlockHeight }
    RowLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingM
        Repeater {
            model: 4
            Block { Layout.preferredHeight: root.tileBlockHeight; Layout.preferredWidth: 1 }
        }
    }
}
