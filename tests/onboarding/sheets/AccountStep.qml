import QtQuick
import Cadro.Toolkit
import Cadro.Onboarding
import Cadro.TestRig
import "../../toolkit/gallery"

// The account step in both modes and in each of its states: empty, filled, waiting for
// the browser with Cancel, with an error, and with the confirmation notice and Continue.
Item {
    id: sheet
    width: 1400
    height: content.implicitHeight + 48

    DesktopRig { id: rig; state: DesktopRig.SignedOut; onboardingStep: OnboardingStep.CreateAccount }

    // The snapshot waits for the registration's answer: the notice is in.
    property AccountForm noticeForm: null
    function isReady() { return noticeForm !== null && noticeForm.awaitingConfirmation && !noticeForm.busy }

    // The step at the panel's width, on the panel's surface; `prepare` puts its form in a state.
    component Account: Specimen {
        id: specimen
        property int mode: AccountMode.Create
        property var prepare: form => {}
        PanelSurface {
            x: 8
            y: 8
            width: 440
            height: view.implicitHeight
            radius: PanelMetrics.radiusXxxl
            StepView {
                id: view
                width: parent.width
                model: rig.desktop.onboardingModel
                step: OnboardingStep.CreateAccount
                accountStep: rig.desktop.accountStep
                // Each specimen's form in its own mode (the step's mode is one for all of
                // them); then, as a user would, once the page is laid out.
                Component.onCompleted: {
                    view.item.form.mode = specimen.mode
                    Qt.callLater(specimen.prepare, view.item.form)
                }
            }
        }
        Item { y: view.implicitHeight + 16; width: 456; height: 24 }
    }

    Column {
        id: content
        x: 24
        y: 32
        width: sheet.width - 48
        spacing: 34

        Section {
            title: "Account step"
            Account { name: "create, empty" }
            Account {
                name: "sign in, filled"
                mode: AccountMode.SignIn
                prepare: form => { form.email = "ann@example.test"; form.password = "secret1" }
            }
            Account {
                name: "waiting for the browser, with Cancel"
                prepare: form => form.continueWithApple()
            }
        }
        Section {
            title: "Messages"
            Account {
                name: "an error"
                mode: AccountMode.SignIn
                prepare: form => { form.email = "ann"; form.forgotPassword() }
            }
            Account {
                name: "the confirmation notice, then Continue"
                prepare: form => {
                    sheet.noticeForm = form
                    rig.answer("POST", "/auth/register", 200, JSON.stringify({
                        user: { id: 7, email: "ann@example.test", name: "Ann", email_confirmed: false, is_guest: false },
                        auth: { access_token: "A1", refresh_token: "R1", token_type: "bearer" }
                    }))
                    form.name = "Ann"
                    form.email = "ann@example.test"
                    form.password = "secret1"
                    form.submit()
                }
            }
        }
    }
}
