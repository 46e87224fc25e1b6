import QtQuick
import QtQuick.Templates as T
import Cadro.Toolkit

// The right-click menu of a row: fill the row with it and give it the menu's entries
// (PanelMenuItem, PanelMenuSeparator). A right click opens the menu at the pointer; a
// press anywhere outside the menu, the row included, or Escape closes it. The menu is a
// popup of the window, so the overlay takes it among its hit regions while it is open.
// Nothing here knows the row: any list of the panel can use it.
MouseArea {
    id: root

    default property alias entries: menu.contentData
    // For tests and snapshots.
    readonly property alias menu: menu

    acceptedButtons: Qt.RightButton
    onPressed: mouse => menu.popup(root, mouse.x, mouse.y)

    PanelMenu {
        id: menu
        objectName: "rowMenu"
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    }
}
