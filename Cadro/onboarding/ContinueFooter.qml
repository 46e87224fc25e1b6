import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Onboarding

// The standard footer of a page: room, the key hint "continue" and one primary button
// titled from copy. The hint only names the keys; the panel decides what they do.
FooterRow {
    id: root

    property var keys: ["Enter"]
    property string titleKey: "continueLabel"
    property bool enabled: true

    signal clicked()

    Layout.fillWidth: true

    end: [
        KeyHint {
            keys: root.keys
            label: "continue"
        },
        DeskButton {
            objectName: "continueButton"
            kind: DeskButton.Primary
            title: OnboardingCopy.buttonTitle(root.titleKey)
            enabled: root.enabled
            onClicked: root.clicked()
        }
    ]
}
