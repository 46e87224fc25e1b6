import QtQuick
import Cadro.Toolkit
import Cadro.Shell

// The card under the bar that introduces it (being built).
Item {
    id: root
    required property int hint
    required property bool setupStarted
    signal dismissed()
}
