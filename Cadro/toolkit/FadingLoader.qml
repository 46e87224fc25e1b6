import QtQuick
import Cadro.Toolkit

// A Loader whose item exists only while it shows: built when `shown` turns true, faded in
// with `motion`, faded out when `shown` turns false, and destroyed once it is out of
// sight. The fade is the loader's own opacity, so the item keeps its own.
Loader {
    id: loader

    property bool shown
    property Motion motion: Theme.fade

    active: shown || opacity > 0
    visible: opacity > 0
    opacity: shown && status === Loader.Ready ? 1 : 0

    Behavior on opacity {
        NumberAnimation { duration: loader.motion.duration; easing: loader.motion.easing }
    }
}
