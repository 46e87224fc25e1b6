import QtQuick
import Cadro.Toolkit

// A short outcome under a form: orange for an error, the positive green otherwise.
PanelText {
    property bool isError: false

    textStyle: TextStyle.Control
    color: isError ? Theme.warning : Theme.positive
    wrapMode: Text.Wrap
}
