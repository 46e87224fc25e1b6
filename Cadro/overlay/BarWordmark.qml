import QtQuick
import Cadro.Toolkit

// The product's wordmark at the start of the bar and the panel header: fitted to a
// height of 17 with 8 of padding either side. It takes no clicks.
Item {
    id: root

    // The wordmark's height, this mark's own.
    readonly property real markHeight: 17

    implicitWidth: mark.width + 2 * PanelMetrics.spacingM
    implicitHeight: mark.height
    Accessible.ignored: true

    Picture {
        id: mark
        x: PanelMetrics.spacingM
        anchors.verticalCenter: parent.verticalCenter
        height: root.markHeight
        // The drawing's own aspect, kept.
        width: implicitHeight > 0 ? Math.round(height * implicitWidth / implicitHeight) : 0
        source: ImageResource.cadroWordmark
    }
}
