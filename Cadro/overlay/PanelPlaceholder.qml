import QtQuick
import Cadro.Toolkit

// The large panel's place until its own view exists: the panel surface with one line
// saying what opens there. It takes clicks (so clicks on it never reach the windows below)
// and enters as every large panel does: from 0.97 of its size about its top centre,
// fading in and sliding down from 24 above its place.
PanelSurface {
    id: root

    property string text

    HitRegion.enabled: true

    opacity: entrance.progress
    transform: [
        Scale {
            origin.x: root.width / 2
            origin.y: 0
            xScale: 0.97 + 0.03 * entrance.progress
            yScale: xScale
        },
        Translate { y: -24 * (1 - entrance.progress) }
    ]

    QtObject {
        id: entrance
        property real progress: 0
        Behavior on progress {
            NumberAnimation { duration: Theme.gentleSpring.duration; easing: Theme.gentleSpring.easing }
        }
    }
    Component.onCompleted: entrance.progress = 1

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
