import QtQuick
import Cadro.Toolkit

// A menu built the first time it opens, then kept: a control that can open a menu pays
// for its rows only once someone opens it. Write the PanelMenu inside (it is this
// object's Component); it opens from `parentItem`, as if it were declared there.
QtObject {
    id: loader

    default property Component component
    required property Item parentItem
    // The menu, once built; null before.
    property PanelMenu menu: null
    readonly property bool visible: menu !== null && menu.visible

    // The menu, built now if it was not yet.
    function build() {
        if (menu === null)
            menu = component.createObject(parentItem, { parent: parentItem })
        return menu
    }
    function open() {
        build().open()
    }
    // Opens it at a point of `item`, as ActionMenu does.
    function popup(item, x, y) {
        build().popup(item, x, y)
    }
    function close() {
        if (menu !== null)
            menu.close()
    }
    // What the control that opens it does on a click: opens it, or closes it if open.
    function toggle() {
        if (visible)
            close()
        else
            open()
    }
}
