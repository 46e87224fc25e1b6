import QtQuick
import QtQuick.Templates as T
import Cadro.Toolkit
import Cadro.Shell
import Cadro.Overlay

// The idle bar's setup menu button: the current template's name (or "Add context") in a
// capsule that opens, below itself, the menu of the current mode's templates, the
// language and tone submenus and the ways into the template editor. Every text, check and
// choice comes from SetupPickerPresenter; the button loads nothing.
Pressable {
    id: root

    required property DesktopController controller

    pressScale: 1
    implicitHeight: 28
    implicitWidth: label.implicitWidth + 24
    // A new label grows or shrinks the capsule instead of jumping.
    Behavior on implicitWidth { NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: presenter.buttonText

    onClicked: menu.visible ? menu.close() : menu.open()

    SetupPickerPresenter {
        id: presenter
        desktop: root.controller
    }

    contentItem: Item {
        Row {
            id: label
            anchors.centerIn: parent
            spacing: 6
            Symbol {
                id: symbol
                anchors.verticalCenter: parent.verticalCenter
                name: presenter.buttonSymbol
                size: 10
                color: Theme.brightened(Theme.faded(Theme.ink, 0.85), root.pressBrightness)
                // The symbol swaps with a short fade-in rather than a cut.
                onNameChanged: swap.restart()
                NumberAnimation on opacity { id: swap; from: 0.2; to: 1; duration: 160; easing.type: Easing.OutCubic }
            }
            PanelText {
                objectName: "setupPickerLabel"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 160)
                text: presenter.buttonText
                size: 12
                weight: CadroWeight.Medium
                maximumLineCount: 1
                elide: Text.ElideRight
                color: Theme.brightened(Theme.faded(Theme.ink, 0.85), root.pressBrightness)
            }
        }
    }

    background: Rectangle {
        radius: height / 2
        color: Theme.faded(Theme.ink, 0.08)
    }

    PanelToolTip {
        visible: root.hovered && !menu.visible
        text: presenter.toolTip
    }

    // --- The menu and its parts, on the panel surface's colours ---

    component PickerMenu: T.Menu {
        id: pickerMenu

        // Items made by an Instantiator leave the menu without being destroyed by it: the
        // Instantiator owns them.
        function release(item) {
            for (let i = 0; i < count; ++i) {
                if (itemAt(i) === item) {
                    takeItem(i)
                    return
                }
            }
        }

        implicitWidth: 250
        implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
        padding: 5
        margins: 6
        overlap: 4
        delegate: Component { PickerItem {} }

        contentItem: ListView {
            implicitHeight: contentHeight
            model: pickerMenu.contentModel
            interactive: false
            clip: true
            currentIndex: pickerMenu.currentIndex
        }

        background: Rectangle {
            radius: 8
            color: Theme.dark ? Qt.rgba(0.16, 0.16, 0.17, 0.98) : Qt.rgba(0.98, 0.98, 0.98, 0.98)
            border.width: 1
            border.color: Theme.faded(Theme.ink, 0.12)
        }

        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120; easing.type: Easing.OutCubic }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 90; easing.type: Easing.InCubic }
        }
    }

    component PickerItem: T.MenuItem {
        id: item

        // The choice this item stands for is the current one.
        property bool marked: false

        checkable: !subMenu
        checked: marked
        // A press toggles the check; the presenter decides what is checked.
        onToggled: checked = Qt.binding(() => item.marked)

        implicitWidth: 240
        implicitHeight: 26
        leftPadding: 26
        rightPadding: 24
        Accessible.role: Accessible.MenuItem
        Accessible.name: text

        contentItem: PanelText {
            text: item.text
            size: 13
            maximumLineCount: 1
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: Theme.ink
        }
        indicator: Symbol {
            x: 9
            y: (item.height - height) / 2
            visible: item.checked
            name: "checkmark"
            size: 10
            color: Theme.ink
        }
        arrow: Symbol {
            x: item.width - width - 9
            y: (item.height - height) / 2
            visible: item.subMenu
            name: "chevron.down"
            rotation: -90
            size: 9
            color: Theme.faded(Theme.ink, 0.6)
        }
        background: Rectangle {
            radius: 5
            color: item.highlighted ? Theme.faded(Theme.ink, 0.1) : "transparent"
        }
    }

    component PickerSeparator: T.MenuSeparator {
        topPadding: 5
        bottomPadding: 5
        leftPadding: 8
        rightPadding: 8
        implicitWidth: 240
        implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
        contentItem: Rectangle {
            implicitHeight: 1
            color: Theme.faded(Theme.ink, 0.12)
        }
    }

    // A choice rebuilds the list it was made in, so the items of a list hand their choice
    // on after the press is over: an item is never destroyed inside its own signal.
    PickerMenu {
        id: menu
        objectName: "setupMenu"
        y: root.height + 6

        Instantiator {
            model: presenter.templates
            delegate: PickerItem {
                required property var modelData
                text: modelData.text
                marked: modelData.checked
                onTriggered: Qt.callLater(presenter.chooseTemplate, modelData.id)
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.release(object)
        }
        PickerItem {
            text: qsTr("No template")
            marked: presenter.noTemplateChecked
            onTriggered: presenter.chooseTemplate("")
        }
        PickerSeparator {}
        PickerMenu {
            id: languageMenu
            title: presenter.languageTitle
            Instantiator {
                model: presenter.languages
                delegate: PickerItem {
                    required property var modelData
                    text: modelData.text
                    marked: modelData.checked
                    onTriggered: Qt.callLater(presenter.chooseLanguage, modelData.id)
                }
                onObjectAdded: (index, object) => languageMenu.insertItem(index, object)
                onObjectRemoved: (index, object) => languageMenu.release(object)
            }
        }
        PickerMenu {
            id: toneMenu
            title: presenter.toneTitle
            Instantiator {
                model: presenter.tones
                delegate: PickerItem {
                    required property var modelData
                    text: modelData.text
                    marked: modelData.checked
                    onTriggered: Qt.callLater(presenter.chooseTone, modelData.id)
                }
                onObjectAdded: (index, object) => toneMenu.insertItem(index, object)
                onObjectRemoved: (index, object) => toneMenu.release(object)
            }
        }
        PickerSeparator {}
        PickerItem {
            id: editItem
            // Only in the menu while there is a current template.
            text: presenter.editText
            checkable: false
            height: presenter.hasCurrentSetup ? implicitHeight : 0
            visible: presenter.hasCurrentSetup
            onTriggered: presenter.editTemplate()
        }
        PickerItem {
            text: qsTr("New meeting template…")
            checkable: false
            onTriggered: presenter.newTemplate()
        }
    }
}
