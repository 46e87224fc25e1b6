import QtQuick
import Cadro.Toolkit
import Cadro.Shell

// The ring that pulses out of the bar's edge while the coach mark shows (being built).
Item {
    id: root

}
