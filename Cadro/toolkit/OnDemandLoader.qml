import QtQuick

// A Loader that builds its item from a QML file, and only while `shown`. Unlike an inline
// Component, which makes its document compile every type it names as the document loads,
// the file and everything it names are compiled the first time the item shows. The item
// gets `properties` when it is built: constants, or Qt.binding() for what must follow.
// It goes when `shown` turns false and is built afresh when it turns true again; the
// compiled types stay with the engine.
Loader {
    id: loader

    required property url file
    property var properties: ({})
    property bool shown

    active: shown
    visible: active

    // Nothing is built while the loader's own bindings are still being set.
    property bool completed: false

    onShownChanged: load()
    onFileChanged: load()
    Component.onCompleted: {
        completed = true
        load()
    }

    // A source given while the loader is inactive is dropped, so it is set as it turns on;
    // an item already built from the file stays.
    function load() {
        if (completed && shown && (item === null || String(source) !== String(file)))
            setSource(file, properties)
    }
}
