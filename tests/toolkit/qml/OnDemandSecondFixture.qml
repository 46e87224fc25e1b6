import QtQuick

// The second file of the on-demand loader's test.
Item {
    required property QtObject counter
    required property real followed
    property string kind: "second"

    Component.onCompleted: counter.builds += 1
}
