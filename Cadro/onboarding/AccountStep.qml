import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit
import Cadro.Onboarding

// The last step: create an account or sign in with e-mail and password, or continue with
// Apple or Google. The page shows a form the account step makes fresh for it (so fields
// and messages start empty each time the step is shown) and binds to it; the form shows
// the step's mode, and its mode link changes it there. Return in any field submits.
PanelStep {
    id: page

    required property OnboardingModel model
    required property AccountStepModel accountStep

    readonly property AccountForm form: accountStep.makeForm(page)
    readonly property bool signingIn: form.mode === AccountMode.SignIn
    readonly property string message: form.error.length > 0 ? form.error : form.notice

    // One social button: an icon (when there is one) and the title on a rounded fill.
    component SocialButton: Pressable {
        id: social
        property string title
        property url iconSource
        property color ink: Theme.ink
        property color fillColor: Theme.fill
        property color edge: "transparent"
        pressScale: pressTile
        Layout.fillWidth: true
        implicitHeight: PanelMetrics.fieldHeight
        Accessible.name: title
        contentItem: Item {
            Row {
                anchors.centerIn: parent
                spacing: PanelMetrics.spacingM
                Picture {
                    visible: social.iconSource.toString().length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    source: social.iconSource
                    // As high as the title's text.
                    width: PanelMetrics.textSize(Theme.styleSize(TextStyle.Callout))
                    height: width
                }
                PanelText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: social.title
                    textStyle: TextStyle.Body
                    weight: CadroWeight.Semibold
                    color: Theme.brightened(social.ink, social.pressBrightness)
                }
            }
        }
        background: Rectangle {
            radius: PanelMetrics.radiusL
            color: Theme.brightened(social.fillColor, social.pressBrightness)
            border.width: PanelMetrics.hairline
            border.color: social.edge
        }
    }

    // The form column, greyed and still while an action runs.
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        enabled: !page.form.busy

        Staggered {
            index: 0
            DeskTitle {
                objectName: "accountTitle"
                width: parent.width
                size: Theme.styleSize(TextStyle.Title)
                text: page.signingIn ? qsTr("Welcome back.") : OnboardingCopy.text("saveProgress")
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Staggered {
            index: 1
            Layout.topMargin: PanelMetrics.spacingXs
            PanelText {
                width: parent.width
                objectName: "accountSubtitle"
                text: page.signingIn ? qsTr("Sign in to continue to CADRO.") : OnboardingCopy.text("startJourney")
                textStyle: TextStyle.Body
                color: Theme.secondaryInk
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Staggered {
            index: 2
            Layout.topMargin: PanelMetrics.spacingWide
            ColumnLayout {
                width: parent.width
                spacing: PanelMetrics.spacingM
                SocialButton {
                    objectName: "appleButton"
                    title: qsTr("Continue with Apple")
                    ink: Theme.paper
                    fillColor: Theme.ink
                    onClicked: page.form.continueWithApple()
                }
                SocialButton {
                    objectName: "googleButton"
                    title: qsTr("Continue with Google")
                    iconSource: ImageResource.googleLogo
                    edge: Theme.separator
                    onClicked: page.form.continueWithGoogle()
                }
            }
        }
        Staggered {
            index: 3
            Layout.topMargin: PanelMetrics.spacingXxl
            Layout.bottomMargin: PanelMetrics.spacingXxl
            RowLayout {
                width: parent.width
                spacing: PanelMetrics.spacingL
                Separator { Layout.fillWidth: true }
                PanelText { text: qsTr("or"); textStyle: TextStyle.Caption; color: Theme.tertiaryInk }
                Separator { Layout.fillWidth: true }
            }
        }
        Staggered {
            index: 4
            ColumnLayout {
                width: parent.width
                spacing: PanelMetrics.spacingM
                AppField {
                    objectName: "nameField"
                    Layout.fillWidth: true
                    visible: !page.signingIn
                    placeholder: qsTr("Name")
                    text: page.form.name
                    onTextChanged: page.form.name = text
                    onSubmitted: page.form.submit()
                }
                AppField {
                    objectName: "emailField"
                    Layout.fillWidth: true
                    placeholder: qsTr("Email")
                    text: page.form.email
                    onTextChanged: page.form.email = text
                    onSubmitted: page.form.submit()
                }
                AppField {
                    objectName: "passwordField"
                    Layout.fillWidth: true
                    secure: true
                    placeholder: qsTr("Password (min 6)")
                    text: page.form.password
                    onTextChanged: page.form.password = text
                    onSubmitted: page.form.submit()
                }
            }
        }
        // The error, else the notice: as high as its text while it has one, fading in and out.
        Item {
            readonly property bool shown: page.message.length > 0
            Layout.fillWidth: true
            Layout.topMargin: shown ? PanelMetrics.spacingL : 0
            implicitHeight: shown ? messageText.implicitHeight : 0
            PanelText {
                id: messageText
                objectName: "accountMessage"
                width: parent.width
                opacity: parent.shown ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: Theme.quickSpring.duration; easing: Theme.quickSpring.easing } }
                text: page.message
                textStyle: TextStyle.Footnote
                color: page.form.error.length > 0 ? Theme.danger : Theme.secondaryInk
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        DeskButton {
            objectName: "forgotPasswordButton"
            Layout.topMargin: PanelMetrics.spacingS
            visible: page.signingIn
            kind: DeskButton.Link
            title: qsTr("Forgot password?")
            onClicked: page.form.forgotPassword()
        }
        Staggered {
            index: 5
            Layout.topMargin: PanelMetrics.spacingL
            PanelText {
                width: parent.width
                text: qsTr("By continuing, you agree to the Terms and Privacy Policy.")
                textStyle: TextStyle.Caption
                color: Theme.tertiaryInk
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    footer: [
        PanelText {
            text: page.signingIn ? qsTr("New to CADRO?") : qsTr("Have an account?")
            textStyle: TextStyle.Footnote
            color: Theme.tertiaryInk
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        },
        DeskButton {
            objectName: "modeButton"
            visible: !page.form.awaitingConfirmation
            enabled: !page.form.busy
            kind: DeskButton.Link
            title: page.signingIn ? qsTr("Create account") : qsTr("Sign in")
            onClicked: page.form.toggleMode()
        }
    ]
    footerEnd: [
        Spinner {
            objectName: "accountSpinner"
            visible: page.form.busy
        },
        // A browser never says that the user gave up: while it waits, the user may.
        DeskButton {
            objectName: "cancelSignInButton"
            visible: page.form.waitsForProvider
            kind: DeskButton.Secondary
            title: qsTr("Cancel")
            onClicked: page.form.cancelProviderSignIn()
        },
        DeskButton {
            objectName: "primaryButton"
            kind: DeskButton.Primary
            title: page.form.primaryTitle
            enabled: page.form.primaryEnabled
            onClicked: page.form.submit()
        }
    ]
}
