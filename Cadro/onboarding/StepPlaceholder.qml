import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Onboarding

// A step whose page is still to come: its name and, where the flow goes on from it, a
// button that does. Lets the whole journey be walked meanwhile.
PanelStep {
    id: page

    required property OnboardingModel model
    property string title
    property bool continues: true

    DeskTitle {
        objectName: "placeholderTitle"
        Layout.fillWidth: true
        text: page.title
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    footer: ContinueFooter {
        visible: page.continues
        onClicked: page.model.advance()
    }
}
