import QtQuick
import QtQuick.Templates as T
import Cadro.Toolkit

// The menu of the floating bar and panel: rows (PanelMenuItem), separators
// (PanelMenuSeparator) and cascading submenus (a PanelMenu inside it, shown as a row with
// an arrow) on the panel surface, kept `margins` inside the window. Set `showsCheckMarks`
// on a menu whose rows can carry a check mark: every row then leaves room for one, so the
// texts line up. A press on the menu's parent (the button that opens it) leaves the menu
// open, so that the button's own click can toggle it.
//
// Rows built from a list (PanelMenuChoices) belong to their Instantiator; `release(item)`
// takes such a row out of the menu without destroying it.
T.Menu {
    id: control

    property bool showsCheckMarks: false

    function release(item) {
        for (let i = 0; i < count; ++i) {
            if (itemAt(i) === item) {
                takeItem(i)
                return
            }
        }
    }

    implicitWidth: 250
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    padding: 5
    margins: 6
    overlap: 4
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent
    delegate: Component { PanelMenuItem {} }

    // The menu lives in the window's popup layer, outside the tree of the view that opens
    // it: it takes that view's appearance with it.
    contentItem: ListView {
        Theme.dark: control.parent ? control.parent.Theme.dark : false
        implicitHeight: contentHeight
        model: control.contentModel
        interactive: false
        clip: true
        currentIndex: control.currentIndex
    }
    // Solid: the page's text must not show through the rows.
    background: PanelSurface {
        Theme.dark: control.parent ? control.parent.Theme.dark : false
        radius: PanelMetrics.radiusXl
        opaque: true
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.hoverFade.duration; easing: Theme.hoverFade.easing }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Theme.hoverFade.duration; easing.type: Easing.InCubic }
    }
}
