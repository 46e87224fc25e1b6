import QtQuick
import Cadro.Toolkit
import Cadro.Shell

// The bar's row between meetings (being built).
Item {
    id: root
    required property DesktopController controller
}
