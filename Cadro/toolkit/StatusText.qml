import QtQuick
import Cadro.Toolkit

// A short outcome under a form: orange for an error, the positive green otherwise. A
// screen reader reads it, an error as an alert.
PanelText {
    property bool isError: false

    Accessible.role: isError ? Accessible.AlertMessage : Accessible.StaticText
    Accessible.name: text

    textStyle: TextStyle.Control
    color: isError ? Theme.warning : Theme.positive
    wrapMode: Text.Wrap
}
