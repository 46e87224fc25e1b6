import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Onboarding

// The first page: the headline, what Cadro does (its last words in the accent) and why we
// ask, beside the logo; "Sign in" for an existing account, or start the questions.
PanelStep {
    id: page

    // The card the product's logo sits on, and the logo: this page's own.
    readonly property real logoCardWidth: 180
    readonly property real logoCardHeight: 150
    readonly property real logoSide: 96

    required property OnboardingModel model
    // Its "Sign in" sets the account step's mode.
    required property AccountStepModel accountStep

    RowLayout {
        Layout.fillWidth: true
        spacing: PanelMetrics.gutter + PanelMetrics.spacingXs

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: PanelMetrics.spacingL

            Staggered {
                index: 0
                DeskTitle {
                    width: parent.width
                    text: OnboardingCopy.text("welcomeHeadline")
                    size: Theme.styleSize(TextStyle.Hero)
                }
            }
            Staggered {
                index: 1
                PanelText {
                    width: parent.width
                    textFormat: Text.StyledText
                    text: OnboardingCopy.twoTone(OnboardingCopy.text("welcomeRealtime").trim() + " ",
                                                 OnboardingCopy.text("welcomeMentor") + ".", Theme.accent)
                    textStyle: TextStyle.Lead
                    weight: CadroWeight.Semibold
                    wrapMode: Text.Wrap
                }
            }
            Staggered {
                index: 2
                PanelText {
                    width: parent.width
                    topPadding: PanelMetrics.spacingXs
                    text: OnboardingCopy.text("welcomeBody")
                    textStyle: TextStyle.Callout
                    weight: CadroWeight.Regular
                    lineHeightMultiple: PanelMetrics.proseLineHeight
                    color: Theme.tertiaryInk
                    wrapMode: Text.Wrap
                }
            }
        }

        Staggered {
            index: 1
            Layout.fillWidth: false
            Layout.alignment: Qt.AlignVCenter

            Rectangle {
                objectName: "welcomeLogoCard"
                implicitWidth: page.logoCardWidth
                implicitHeight: page.logoCardHeight
                radius: PanelMetrics.radiusXxl
                color: Theme.fill
                border.width: PanelMetrics.hairline
                border.color: Theme.separator

                Rectangle {
                    anchors.centerIn: parent
                    // A disc a little wider than the logo.
                    width: logo.width + PanelMetrics.spacingXxl
                    height: width
                    radius: width / 2
                    color: Theme.accentFill
                }
                Picture {
                    id: logo
                    anchors.centerIn: parent
                    width: page.logoSide
                    height: width
                    source: ImageResource.cadroLogo
                }
            }
        }
    }

    footer: [
        PanelText {
            text: qsTr("Already have an account?")
            textStyle: TextStyle.Footnote
            color: Theme.quaternaryInk
        },
        DeskButton {
            objectName: "signInButton"
            kind: DeskButton.Link
            title: qsTr("Sign in")
            // The mode is set even when the move is dropped during a page change.
            onClicked: {
                page.accountStep.mode = AccountMode.SignIn
                page.model.go(OnboardingStep.CreateAccount, 1)
            }
        }
    ]
    footerEnd: [
        DeskButton {
            objectName: "getStartedButton"
            kind: DeskButton.Primary
            title: OnboardingCopy.buttonTitle("getStarted")
            onClicked: page.model.advance()
        }
    ]
}
