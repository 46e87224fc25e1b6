import QtQuick
import Cadro.Toolkit
import Cadro.Shell

// The bar's "More" menu (being built).
Item {
    id: root
    required property DesktopController controller
}
