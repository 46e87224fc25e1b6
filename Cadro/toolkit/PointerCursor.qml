import QtQuick

// The pointing hand over an enabled control, the arrow over a disabled one. Pointer
// handlers of a disabled item are inactive, so the arrow comes back by itself.
HoverHandler {
    cursorShape: parent && parent.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
}
