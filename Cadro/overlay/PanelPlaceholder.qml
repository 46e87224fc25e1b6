import QtQuick
import Cadro.Toolkit

// A large panel's place until its own view exists: the panel surface with one line
// saying what opens there. It takes clicks (so clicks on it never reach the windows
// below) and enters as every large panel does.
PanelEntrance {
    id: root

    property string text

    PanelSurface {
        anchors.fill: parent
        HitRegion.enabled: true

        // The panel takes the press itself: nothing under it reacts.
        MouseArea { anchors.fill: parent }

        PanelText {
            anchors.centerIn: parent
            width: parent.width - 2 * PanelMetrics.gutter
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.text
            textStyle: TextStyle.Body
            color: Theme.tertiaryInk
        }
    }
}
