import QtQuick
import QtQuick.Templates as T
import Cadro.Toolkit

// The tooltip of the panel controls: a small plain-text label on the surface colours. Its
// label and background are made the first time it shows, and kept: nearly every control
// has a tooltip, and few of them are ever hovered.
T.ToolTip {
    id: control

    delay: 600
    padding: PanelMetrics.spacingS
    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: parent ? parent.height + PanelMetrics.spacingS : 0
    implicitWidth: contentItem.implicitWidth + 2 * padding
    implicitHeight: contentItem.implicitHeight + 2 * padding

    // Not `contentItem`: a popup makes an empty one when it is first read.
    property bool built: false

    onAboutToShow: {
        if (built)
            return
        built = true
        background = adopted(backgroundComponent)
        contentItem = adopted(labelComponent)
    }

    // Made as a child of the item the tooltip belongs to, which owns it, then taken out of
    // that item's scene so that the popup places it in its own (a popup leaves an item that
    // already has a parent item where it is).
    function adopted(component) {
        const item = component.createObject(control.parent)
        item.parent = null
        return item
    }

    Component {
        id: labelComponent
        PanelText {
            // A popup shows in the window's top layer, outside the view that sets the
            // colours: it takes them from the item it belongs to, as a menu does.
            Theme.dark: control.parent ? control.parent.Theme.dark : false
            text: control.text
            textStyle: TextStyle.Caption
            color: Theme.ink
        }
    }

    Component {
        id: backgroundComponent
        Rectangle {
            Theme.dark: control.parent ? control.parent.Theme.dark : false
            radius: PanelMetrics.radiusM
            color: Theme.dark ? Qt.rgba(0.16, 0.16, 0.17, 0.98) : Qt.rgba(0.98, 0.98, 0.98, 0.98)
            border.width: 1
            border.color: Theme.separator
        }
    }
}
