import QtQuick
import Cadro.Toolkit

// The large bold title at the top of a page. Line feeds become spaces, so it is always
// one paragraph; it wraps when too wide and keeps its full height.
Item {
    id: root

    property string text
    property real size: 22

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    PanelText {
        id: label
        width: root.width
        text: root.text.replace(/\n/g, " ")
        size: root.size
        weight: CadroWeight.Bold
        lineHeightMultiple: 1.18
        tracking: -0.3
        wrapMode: Text.Wrap
    }
}
