import QtQuick
import QtQuick.Templates as T
import Cadro.Toolkit

// The multi-line editor of the panel forms, as high as the screen makes it; longer text
// scrolls inside. The placeholder shows only while the text is exactly empty. Escape runs
// the PanelEscape action in effect; Return inserts a line break.
Item {
    id: root

    property string placeholder
    property alias text: edit.text
    readonly property bool focused: edit.activeFocus

    implicitHeight: 110
    implicitWidth: 260

    function forceInputFocus() { edit.forceActiveFocus() }

    FieldFrame {
        anchors.fill: parent
        focused: root.focused
    }

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.leftMargin: PanelMetrics.spacingM
        anchors.rightMargin: PanelMetrics.spacingM
        anchors.topMargin: PanelMetrics.spacingS
        anchors.bottomMargin: PanelMetrics.spacingS
        contentWidth: width
        contentHeight: edit.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height

        // Keeps the cursor in view while typing past the bottom.
        function follow(r) {
            if (r.y < contentY)
                contentY = r.y
            else if (r.y + r.height > contentY + height)
                contentY = r.y + r.height - height
        }

        T.ScrollIndicator.vertical: T.ScrollIndicator {
            id: indicator
            padding: PanelMetrics.spacingHair
            active: flick.moving
            contentItem: Rectangle {
                implicitWidth: 3
                radius: 1.5
                color: Theme.faintInk
                opacity: indicator.active ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: Theme.fade.duration; easing: Theme.fade.easing } }
            }
        }

        TextEdit {
            id: edit
            objectName: "input"
            width: flick.width
            height: Math.max(implicitHeight, flick.height)
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font: Theme.panelFont(PanelMetrics.textSize(Theme.styleSize(TextStyle.Body)), Theme.styleWeight(TextStyle.Body))
            color: Theme.ink
            selectionColor: Theme.selection
            selectedTextColor: Theme.ink
            selectByMouse: true
            activeFocusOnTab: true
            onCursorRectangleChanged: flick.follow(cursorRectangle)

            Keys.onEscapePressed: event => { event.accepted = true; if (!event.isAutoRepeat) PanelEscape.run() }
        }
    }

    PanelText {
        objectName: "placeholder"
        x: PanelMetrics.spacingM
        y: PanelMetrics.spacingS
        width: parent.width - 2 * PanelMetrics.spacingM
        visible: edit.text.length === 0 && edit.preeditText.length === 0
        text: root.placeholder
        textStyle: TextStyle.Body
        color: Theme.faintInk
        wrapMode: Text.Wrap
    }
}
