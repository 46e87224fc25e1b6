import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit

// The placeholder of the home page while it loads: grey blocks fading between full and
// 0.55 opacity, 0.9 s each way, for as long as it is shown.
ColumnLayout {
    id: root

    spacing: PanelMetrics.spacingXxl
    Accessible.role: Accessible.Indicator
    Accessible.name: qsTr("Loading")

    SequentialAnimation on opacity {
        loops: Animation.Infinite
        running: root.visible
        NumberAnimation { from: 1; to: 0.55; duration: Theme.breathe.duration; easing: Theme.breathe.easing }
        NumberAnimation { from: 0.55; to: 1; duration: Theme.breathe.duration; easing: Theme.breathe.easing }
    }

    component Block: Rectangle {
        Layout.fillWidth: true
        radius: PanelMetrics.radiusXxl
        color: Theme.fill
    }

    Block { Layout.preferredHeight: 112 }
    Block { Layout.preferredHeight: 190 }
    RowLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.spacingM
        Repeater {
            model: 4
            Block { Layout.preferredHeight: 64; Layout.preferredWidth: 1 }
        }
    }
}
