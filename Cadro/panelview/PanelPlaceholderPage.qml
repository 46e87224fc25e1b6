import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit

// A page that is not built yet: the page frame with its title and nothing else.
AppPage {
    id: page

    property string title

    DeskTitle {
        objectName: "pageTitle"
        Layout.fillWidth: true
        text: page.title
    }
}
