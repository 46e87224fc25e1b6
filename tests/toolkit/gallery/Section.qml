import QtQuick
import Cadro.Toolkit

// A titled block of specimens on a gallery sheet.
Column {
    id: root

    property string title
    default property alias specimens: flow.data

    width: parent ? parent.width : 600
    spacing: 22

    PanelText {
        text: root.title
        size: 13
        weight: CadroWeight.Bold
    }
    Flow {
        id: flow
        width: root.width
        spacing: 26
    }
}
