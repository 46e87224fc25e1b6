import QtQuick
import Cadro.Toolkit

// Checkable rows of a PanelMenu made from a list of choices, at the top of `menu`. Each
// entry of `model` has `id`, `text` and `checked`. A choice usually rebuilds the very list
// its row was made from, so `chosen(id)` comes once the press is over: a row is never
// destroyed inside its own signal.
Instantiator {
    id: root

    required property PanelMenu menu

    signal chosen(string id)

    delegate: PanelMenuItem {
        required property var modelData
        text: modelData.text
        checkable: true
        marked: modelData.checked
        onTriggered: Qt.callLater(root.chosen, modelData.id)
    }
    onObjectAdded: (index, object) => root.menu.insertItem(index, object)
    onObjectRemoved: (index, object) => root.menu.release(object)
}
