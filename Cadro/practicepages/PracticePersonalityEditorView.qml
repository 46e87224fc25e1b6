import QtQuick
import Cadro.Panel
import Cadro.Shell
import Cadro.Practice

// The personality editor: its form (PracticePersonalityEditor) holds the texts and does the
// checks, the save and the delete.
PracticeEditorView {
    id: root

    required property panelPage page
    required property AppPanelModel model
    required property DesktopController controller

    form: PracticePersonalityEditor {
        id: personality
        practice: root.controller.practice
        panel: root.model
        route: root.page.route
    }
    newTitle: qsTr("New personality")
    editTitle: qsTr("Edit personality")
    titlePlaceholder: qsTr("e.g. Busy CFO")
    descriptionPlaceholder: qsTr("How this buyer comes across")
    promptPlaceholder: qsTr("How the buyer talks and reacts")
    removable: true
    onRemoveClicked: personality.remove()
}
