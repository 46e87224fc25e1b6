import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Cadro.Toolkit

// The small info button of the 3C card and the popover it opens under itself, which
// explains the three scores. A press opens it (it does not toggle); a click outside it or
// Escape closes it. As a popup of the window it joins the overlay's clickable regions
// while it is open.
Pressable {
    id: root

    readonly property alias popover: popover

    padding: PanelMetrics.spacingXs
    implicitWidth: icon.implicitWidth + 2 * padding
    implicitHeight: icon.implicitHeight + 2 * padding
    Accessible.name: qsTr("About the 3C scores")

    contentItem: Symbol {
        id: icon
        name: "info.circle"
        size: PanelMetrics.inlineSymbolSize
        color: Theme.faintInk
    }

    onClicked: popover.open()

    // Centred under the button, moved in to stay `margins` inside the visible page.
    function popoverX(width) {
        const centred = (root.width - width) / 2
        let area = root.parent
        while (area && !area.clip)
            area = area.parent
        if (!area)
            return centred
        const left = root.mapFromItem(area, 0, 0).x + popover.margins
        const right = root.mapFromItem(area, area.width, 0).x - popover.margins - width
        return Math.max(left, Math.min(centred, right))
    }

    PanelToolTip {
        visible: root.hovered && !popover.visible
        text: qsTr("Control: steering the conversation and next steps. Confidence: clear, assured delivery. Connection: rapport and listening.")
    }

    component InfoBlock: ColumnLayout {
        id: block

        property string title
        property string text

        Layout.fillWidth: true
        spacing: PanelMetrics.spacingHair

        PanelText {
            text: block.title
            textStyle: TextStyle.Callout
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        PanelText {
            Layout.fillWidth: true
            text: block.text
            textStyle: TextStyle.Body
            color: Theme.secondaryInk
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    T.Popup {
        id: popover
        objectName: "threeCPopover"

        y: root.height + PanelMetrics.spacingXs
        // Templates give a popup no size of its own.
        width: 260 + leftPadding + rightPadding
        implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
        padding: PanelMetrics.spacingWide
        // Kept inside the window, and placed when it opens inside the page's visible area
        // (the nearest clipping item above the button): the window is wider than the panel.
        margins: PanelMetrics.spacingS
        onAboutToShow: x = root.popoverX(width)
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
        // Escape reaches a popup that holds the focus.
        focus: true

        // The popup lives in the window's popup layer: it takes the button's appearance.
        // Solid: the page's text must not show through it.
        background: PanelSurface {
            Theme.dark: root.Theme.dark
            radius: PanelMetrics.radiusXl
            opaque: true
        }
        contentItem: ColumnLayout {
            Theme.dark: root.Theme.dark
            spacing: PanelMetrics.spacingL

            InfoBlock { title: qsTr("Control"); text: qsTr("Steering the conversation and next steps.") }
            InfoBlock { title: qsTr("Confidence"); text: qsTr("Clear, assured delivery.") }
            InfoBlock { title: qsTr("Connection"); text: qsTr("Rapport and listening.") }
        }

        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.hoverFade.duration; easing: Theme.hoverFade.easing }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Theme.hoverFade.duration; easing: Theme.hoverFade.easing }
        }
    }
}
