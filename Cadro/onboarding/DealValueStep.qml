import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Cadro.Toolkit
import Cadro.Onboarding

// The average deal's value and its currency: a currency menu, the amount field with the
// currency's symbol (regrouped as the user types), five preset chips and a line on why we
// ask. The field takes the keyboard once the page is shown, so digits typed go into it and
// never reach the panel's digit keys; Return in it continues when there is an amount.
PanelStep {
    id: page

    required property OnboardingModel model
    readonly property string currency: model.answers.currencyCode
    readonly property int amount: model.answers.dealValue

    // After the panel's own focus request of the page change, which runs first.
    Component.onCompleted: Qt.callLater(() => field.forceActiveFocus())

    Staggered {
        index: 0
        DeskTitle {
            width: parent.width
            text: OnboardingCopy.text("dealValueTitle")
        }
    }

    Staggered {
        index: 1
        Layout.topMargin: PanelMetrics.spacingXxl

        RowLayout {
            width: parent.width
            spacing: PanelMetrics.spacingM

            DeskButton {
                id: currencyButton
                objectName: "currencyButton"
                kind: DeskButton.Secondary
                title: page.currency
                implicitHeight: box.implicitHeight
                onClicked: menu.opened ? menu.close() : menu.open()

                PanelToolTip {
                    visible: currencyButton.hovered && !menu.opened
                    text: OnboardingCopy.text("currencyLabel")
                }
                PanelMenu {
                    id: menu
                    objectName: "currencyMenu"
                    y: currencyButton.height + PanelMetrics.spacingXs
                    implicitWidth: currencyButton.width * 2
                    showsCheckMarks: true

                    Instantiator {
                        model: OnboardingFigures.dealCurrencies
                        delegate: PanelMenuItem {
                            required property string modelData
                            objectName: "currency" + modelData
                            text: modelData
                            checkable: true
                            marked: modelData === page.currency
                            onTriggered: Qt.callLater(page.model.setCurrencyCode, modelData)
                        }
                        onObjectAdded: (index, object) => menu.insertItem(index, object)
                        onObjectRemoved: (index, object) => menu.release(object)
                    }
                }
            }

            Rectangle {
                id: box
                objectName: "amountBox"
                Layout.fillWidth: true
                implicitHeight: PanelMetrics.fieldHeight + PanelMetrics.spacingHair
                radius: PanelMetrics.radiusL
                color: Theme.fill
                border.width: field.activeFocus ? 1.5 : 1
                border.color: field.activeFocus ? Theme.accentOutline : Theme.separator
                Behavior on border.color { ColorAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: PanelMetrics.spacingXl
                    anchors.rightMargin: PanelMetrics.spacingXl
                    spacing: PanelMetrics.spacingM

                    PanelText {
                        objectName: "currencySymbol"
                        text: OnboardingCopy.currencySymbol(page.currency)
                        textStyle: TextStyle.Lead
                        weight: CadroWeight.Semibold
                        color: Theme.quaternaryInk
                    }
                    TextInput {
                        id: field
                        objectName: "amountField"
                        Layout.fillWidth: true
                        font: Theme.panelFont(PanelMetrics.textSize(16), CadroWeight.Semibold)
                        color: Theme.ink
                        selectionColor: Theme.selection
                        clip: true
                        inputMethodHints: Qt.ImhDigitsOnly
                        Accessible.role: Accessible.EditableText
                        Accessible.name: OnboardingCopy.text("dealValueTitle")
                        // Shown from the answer; every edit is read back and regrouped. The
                        // regrouped text is put back as the binding, never as a plain value,
                        // so a chip or any other change of the answer still shows here.
                        text: OnboardingFigures.dealAmountText(page.amount)
                        onTextEdited: {
                            page.model.setDealValue(OnboardingFigures.parseDealAmount(text))
                            if (text !== OnboardingFigures.dealAmountText(page.amount)) {
                                text = Qt.binding(() => OnboardingFigures.dealAmountText(page.amount))
                                cursorPosition = text.length
                            }
                        }
                        Keys.onReturnPressed: event => page.submit(event)
                        Keys.onEnterPressed: event => page.submit(event)

                        PanelText {
                            visible: field.text.length === 0
                            anchors.verticalCenter: parent.verticalCenter
                            text: "0"
                            font: field.font
                            color: Theme.faintInk
                        }
                    }
                }
            }
        }
    }

    Staggered {
        index: 2
        Layout.topMargin: PanelMetrics.spacingXxl

        Row {
            spacing: PanelMetrics.spacingS

            Repeater {
                model: OnboardingFigures.dealPresets

                Pressable {
                    id: chip
                    required property int index
                    required property var modelData
                    readonly property bool selected: page.amount === modelData

                    objectName: "preset" + modelData
                    pressScale: pressBar
                    implicitHeight: PanelMetrics.controlHeight - PanelMetrics.spacingXs
                    implicitWidth: chipLabel.implicitWidth + 2 * PanelMetrics.spacingL
                    Accessible.name: chipLabel.text
                    onClicked: page.model.setDealValue(modelData)

                    background: Rectangle {
                        radius: height / 2
                        color: chip.selected ? Theme.accentFill : Theme.fill
                        border.width: PanelMetrics.hairline
                        border.color: chip.selected ? Theme.accentOutline : Theme.separator
                        Behavior on color { ColorAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }
                    }
                    contentItem: PanelText {
                        id: chipLabel
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: OnboardingCopy.money(page.currency, chip.modelData)
                        textStyle: TextStyle.Footnote
                        weight: CadroWeight.Medium
                        color: Theme.brightened(chip.selected ? Theme.accent : Theme.secondaryInk, chip.pressBrightness)
                    }
                }
            }
        }
    }

    Staggered {
        index: 7
        Layout.topMargin: PanelMetrics.spacingXxl

        PanelText {
            width: parent.width
            text: OnboardingCopy.text("currencyExplanation")
            textStyle: TextStyle.Footnote
            color: Theme.quaternaryInk
            wrapMode: Text.Wrap
        }
    }

    // Return in the field continues once there is an amount; the panel never sees it.
    function submit(event) {
        event.accepted = true
        // A held Return continues once.
        if (page.amount > 0 && !event.isAutoRepeat)
            page.model.advance()
    }

    footer: ContinueFooter {
        enabled: page.amount > 0
        onClicked: page.model.advance()
    }
}
