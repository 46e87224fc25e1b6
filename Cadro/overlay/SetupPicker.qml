import QtQuick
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

    pressScale: pressNone
    implicitHeight: PanelMetrics.barControlHeight
    implicitWidth: label.implicitWidth + 24
    // A new label grows or shrinks the capsule instead of jumping.
    Behavior on implicitWidth { NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: presenter.buttonText

    onClicked: menuLoader.toggle()

    SetupPickerPresenter {
        id: presenter
        desktop: root.controller
    }

    contentItem: Item {
        Row {
            id: label
            anchors.centerIn: parent
            spacing: PanelMetrics.spacingS
            Symbol {
                id: symbol
                anchors.verticalCenter: parent.verticalCenter
                name: presenter.buttonSymbol
                size: PanelMetrics.tinySymbolSize
                color: Theme.brightened(Theme.secondaryInk, root.pressBrightness)
                // The symbol swaps with a short fade-in rather than a cut.
                onNameChanged: swap.restart()
                NumberAnimation on opacity { id: swap; from: 0.2; to: 1; duration: Theme.fade.duration; easing: Theme.fade.easing }
            }
            PanelText {
                objectName: "setupPickerLabel"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 160)
                text: presenter.buttonText
                textStyle: TextStyle.Footnote
                weight: CadroWeight.Medium
                maximumLineCount: 1
                elide: Text.ElideRight
                color: Theme.brightened(Theme.secondaryInk, root.pressBrightness)
            }
        }
    }

    background: Rectangle {
        radius: height / 2
        color: Theme.hoverFill
    }

    PanelToolTip {
        visible: root.hovered && !menuLoader.visible
        text: presenter.toolTip
    }

    // A choice rebuilds the list it was made in; PanelMenuChoices hands it on after the
    // press.
    PanelMenuLoader {
        id: menuLoader
        objectName: "setupMenuLoader"
        parentItem: root

        PanelMenu {
            id: menu
            objectName: "setupMenu"
            y: root.height + PanelMetrics.spacingS
            showsCheckMarks: true

            PanelMenuChoices {
                menu: menu
                model: presenter.templates
                onChosen: id => presenter.chooseTemplate(id)
            }
            PanelMenuItem {
                text: qsTr("No template")
                checkable: true
                marked: presenter.noTemplateChecked
                onTriggered: presenter.chooseTemplate("")
            }
            PanelMenuSeparator {}
            PanelMenu {
                id: languageMenu
                objectName: "languageMenu"
                title: presenter.languageTitle
                showsCheckMarks: true
                PanelMenuChoices {
                    menu: languageMenu
                    model: presenter.languages
                    onChosen: id => presenter.chooseLanguage(id)
                }
            }
            PanelMenu {
                id: toneMenu
                title: presenter.toneTitle
                showsCheckMarks: true
                PanelMenuChoices {
                    menu: toneMenu
                    model: presenter.tones
                    onChosen: id => presenter.chooseTone(id)
                }
            }
            PanelMenuSeparator {}
            PanelMenuItem {
                // Only in the menu while there is a current template.
                text: presenter.editText
                visible: presenter.hasCurrentSetup
                onTriggered: presenter.editTemplate()
            }
            PanelMenuItem {
                text: qsTr("New meeting template…")
                onTriggered: presenter.newTemplate()
            }
        }
    }
}
