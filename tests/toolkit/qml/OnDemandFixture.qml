import QtQuick

// What the on-demand loader's test builds: it counts its builds on the counter it is given
// and shows the value it follows.
Item {
    required property QtObject counter
    required property real followed
    property string kind: "first"

    implicitWidth: 40
    implicitHeight: followed
    Component.onCompleted: counter.builds += 1
}
