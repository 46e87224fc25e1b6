import QtQuick
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.PanelView

// The main panel: the panel header over one page, on the panel surface. The page comes
// from the router for the panel model's navigation state and changes with its screen key.
// Keys go to the desktop controller's panel controller: Escape goes back or closes (also
// from inside a text field, through PanelEscape), Control and 1 to 5 switch sections.
// The panel takes the keyboard focus when it comes and again after every page change.
// While the suggestion opacity is previewed it all but vanishes, keeping its size, so the
// bar's sample card shows through.
FocusScope {
    id: root

    required property AppPanelModel model
    required property DesktopController controller
    // The width the overlay offers: the bar's.
    required property real offeredWidth

    readonly property AppPanelController actions: controller.panelController

    width: actions.panelWidth(offeredWidth)
    height: implicitHeight
    implicitHeight: column.implicitHeight
    opacity: controller.previewsSuggestionOpacity ? 0.001 : 1
    HitRegion.enabled: true
    PanelEscape.action: () => root.actions.escape()
    Keys.onPressed: event => {
        event.accepted = root.actions.handleKey(event.key, event.modifiers, event.text, event.isAutoRepeat)
    }

    Behavior on opacity {
        NumberAnimation { duration: Theme.fade.duration; easing: Theme.fade.easing }
    }

    Component.onCompleted: forceActiveFocus()
    onVisibleChanged: if (visible) forceActiveFocus()

    PanelSurface {
        anchors.fill: parent
        radius: PanelMetrics.radiusPanel

        // The panel takes every press itself: nothing under it reacts.
        MouseArea { anchors.fill: parent }

        Column {
            id: column
            width: parent.width

            AppPanelHeader {
                objectName: "panelViewHeader"
                width: parent.width
                model: root.model
                closable: true
                onCloseRequested: root.actions.close()
            }
            PanelPageStack {
                objectName: "panelPages"
                width: parent.width
                model: root.model
                controller: root.controller
                onPageShown: root.forceActiveFocus()
            }
        }
    }
}
