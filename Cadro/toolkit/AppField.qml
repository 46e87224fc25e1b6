import QtQuick
import Cadro.Toolkit

// The single-line entry of the panel forms, plain or `secure` (masked). Return emits
// `submitted`; Escape runs the PanelEscape action in effect and goes no further. The
// field never trims or checks what is typed. A secure field's input holds only mask
// characters (MaskedText keeps what was typed), so neither a screen reader nor the
// clipboard can read it back.
Item {
    id: root

    property string placeholder
    property alias text: entry.text
    property bool secure: false
    readonly property bool focused: input.activeFocus

    signal submitted()

    implicitHeight: PanelMetrics.fieldHeight
    implicitWidth: 220
    activeFocusOnTab: false

    function forceInputFocus() { input.forceActiveFocus() }

    MaskedText {
        id: entry
        input: input
        masked: root.secure
    }

    FieldFrame {
        anchors.fill: parent
        focused: root.focused
    }

    PanelText {
        objectName: "placeholder"
        x: PanelMetrics.spacingXl
        width: parent.width - 2 * PanelMetrics.spacingXl
        anchors.verticalCenter: parent.verticalCenter
        visible: input.text.length === 0 && input.preeditText.length === 0
        text: root.placeholder
        textStyle: TextStyle.Body
        color: Theme.faintInk
        elide: Text.ElideRight
    }

    TextInput {
        id: input
        objectName: "input"
        x: PanelMetrics.spacingXl
        width: parent.width - 2 * PanelMetrics.spacingXl
        anchors.verticalCenter: parent.verticalCenter
        font: Theme.panelFont(PanelMetrics.textSize(Theme.styleSize(TextStyle.Body)), Theme.styleWeight(TextStyle.Body))
        color: Theme.ink
        selectionColor: Theme.selection
        selectedTextColor: Theme.ink
        echoMode: root.secure ? TextInput.Password : TextInput.Normal
        clip: true
        selectByMouse: true
        activeFocusOnTab: true
        // Named by its placeholder, so that a screen reader (and a test) can find it.
        Accessible.name: root.placeholder

        // A held key acts once.
        Keys.onReturnPressed: event => { event.accepted = true; if (!event.isAutoRepeat) root.submitted() }
        Keys.onEnterPressed: event => { event.accepted = true; if (!event.isAutoRepeat) root.submitted() }
        Keys.onEscapePressed: event => { event.accepted = true; if (!event.isAutoRepeat) PanelEscape.run() }
    }
}
