import QtQuick
import Cadro.Toolkit

// A short outcome under a form: orange for an error, the positive green otherwise.
PanelText {
    property bool isError: false

    size: 12.5
    color: isError ? Theme.warning : Theme.positive
    wrapMode: Text.Wrap
}
