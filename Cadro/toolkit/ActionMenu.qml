import QtQuick
import QtQuick.Templates as T
import Cadro.Toolkit

// A menu of actions that a right click or a button opens: list its entries
// (PanelMenuItem, or Action shown as one; PanelMenuSeparator between groups) and open it
// with `popup(item, x, y)` at a point of the item that asked. It is a popup of the
// window, kept inside it, so the overlay takes it among its hit regions while it is
// open. A press anywhere outside it, on the item that opened it too, or Escape closes
// it. It knows nothing of what it acts on: whoever opens it keeps that.
PanelMenu {
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
}
