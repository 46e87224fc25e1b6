import QtQuick
import Cadro.Panel
import Cadro.Practice

// The personality editor: its form (PracticePersonalityEditor) holds the texts and does the
// checks, the save and the delete.
PracticeEditorView {
    id: page

    required property AppPanelModel model
    required property PracticeController practice
    required property appRoute route

    form: PracticePersonalityEditor {
        id: personality
        practice: page.practice
        panel: page.model
        route: page.route
    }
    newTitle: qsTr("New personality")
    editTitle: qsTr("Edit personality")
    titlePlaceholder: qsTr("e.g. Busy CFO")
    descriptionPlaceholder: qsTr("How this buyer comes across")
    promptPlaceholder: qsTr("How the buyer talks and reacts")
    removable: true
    onRemoveClicked: personality.remove()
}
