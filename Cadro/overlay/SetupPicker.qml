import QtQuick
import Cadro.Toolkit
import Cadro.Shell

// The setup menu button of the idle bar (being built).
Item {
    id: root
    required property DesktopController controller
}
