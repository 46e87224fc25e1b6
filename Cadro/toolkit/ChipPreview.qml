import QtQml

// The inline preview button of a SetupChip: whether its preview plays or loads (loading
// wins in the look), its tooltip, and `triggered` when clicked.
QtObject {
    property bool playing: false
    property bool loading: false
    property string help

    signal triggered()
}
