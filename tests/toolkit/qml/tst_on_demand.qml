import QtQuick
import QtTest
import Cadro.Toolkit

// The on-demand loader: nothing built until shown, inputs with bindings, gone when hidden,
// built afresh when shown again or when its file changes.
Item {
    id: root
    width: 200; height: 200

    property bool shown: false
    property real followed: 10
    property url file: Qt.resolvedUrl("OnDemandFixture.qml")

    QtObject { id: counter; property int builds: 0 }

    OnDemandLoader {
        id: loader
        shown: root.shown
        file: root.file
        properties: ({ counter: counter, followed: Qt.binding(() => root.followed) })
    }

    TestCase {
        name: "OnDemandLoader"
        when: windowShown

        function init() {
            root.shown = false
            root.file = Qt.resolvedUrl("OnDemandFixture.qml")
            root.followed = 10
            counter.builds = 0
        }

        function test_builds_only_while_shown() {
            compare(loader.item, null)
            compare(loader.status, Loader.Null)
            compare(counter.builds, 0)

            root.shown = true
            verify(loader.item !== null)
            verify(loader.visible)
            compare(counter.builds, 1)
            compare(loader.item.followed, 10)
            root.followed = 25
            compare(loader.item.followed, 25)
            compare(loader.height, 25)

            root.shown = false
            compare(loader.item, null)
            verify(!loader.visible)
            root.followed = 30
            root.shown = true
            compare(counter.builds, 2)
            // The binding is given again to the new item.
            compare(loader.item.followed, 30)
            root.followed = 35
            compare(loader.item.followed, 35)
        }

        function test_a_new_file_replaces_the_item() {
            root.shown = true
            compare(loader.item.kind, "first")
            root.file = Qt.resolvedUrl("OnDemandSecondFixture.qml")
            compare(loader.item.kind, "second")
            compare(counter.builds, 2)
            compare(loader.item.followed, 10)
            // A file changed while hidden costs nothing until the loader shows.
            root.shown = false
            root.file = Qt.resolvedUrl("OnDemandFixture.qml")
            compare(counter.builds, 2)
            root.shown = true
            compare(loader.item.kind, "first")
            compare(counter.builds, 3)
        }
    }
}
