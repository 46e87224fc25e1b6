import QtQuick
import Cadro.Shell

// Moves the whole overlay window while the bar or the panel header is dragged, from
// anywhere on it, its buttons included: a drag starts after a point of movement and
// takes the pointer from the control under it. The window reads the pointer itself;
// `overlay` may be null (snapshots, tests), and then nothing moves.
DragHandler {
    id: handler

    property OverlayWindow overlay

    target: null
    dragThreshold: 1

    onActiveChanged: {
        if (!handler.overlay)
            return
        if (handler.active)
            handler.overlay.dragPressed()
        else
            handler.overlay.dragEnded()
    }
    onTranslationChanged: {
        if (handler.active && handler.overlay)
            handler.overlay.dragMoved()
    }
}
