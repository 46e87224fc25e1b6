import QtQuick
import QtTest
import Cadro.Toolkit
import Cadro.Onboarding
import Cadro.TestRig

// The account step's page over the form of a signed-out desktop of the rig: what each
// mode shows, the mode link, Return in a field, and Cancel while the browser waits.
Item {
    id: stage
    width: 800
    height: 800

    DesktopRig { id: rig; state: DesktopRig.SignedOut }

    Component {
        id: stepComponent
        StepView {
            x: 20
            y: 20
            width: 440
            step: OnboardingStep.CreateAccount
        }
    }

    TestCase {
        name: "AccountStep"
        when: windowShown && rig.staged

        function stepIn(mode) {
            rig.desktop.accountStep.mode = mode
            const view = createTemporaryObject(stepComponent, stage, {
                model: rig.desktop.onboardingModel,
                accountStep: rig.desktop.accountStep
            })
            verify(view && view.item)
            waitForRendering(view)
            return view
        }

        function test_eachModeShowsItsForm_data() {
            return [
                { tag: "create", mode: AccountMode.Create, name: true, forgot: false, primary: "Create account", link: "Sign in" },
                { tag: "sign in", mode: AccountMode.SignIn, name: false, forgot: true, primary: "Sign in", link: "Create account" },
            ]
        }
        function test_eachModeShowsItsForm(data) {
            const view = stepIn(data.mode)
            compare(findChild(view, "nameField").visible, data.name)
            compare(findChild(view, "forgotPasswordButton").visible, data.forgot)
            compare(findChild(view, "primaryButton").title, data.primary)
            compare(findChild(view, "modeButton").title, data.link)
            verify(!findChild(view, "primaryButton").enabled)
        }

        // The link changes the step's mode, which the desktop reads, and the form follows it.
        function test_theModeLinkSetsTheOtherMode() {
            const view = stepIn(AccountMode.Create)
            mouseClick(findChild(view, "modeButton"))
            compare(rig.desktop.accountMode, AccountMode.SignIn)
            compare(view.item.form.mode, AccountMode.SignIn)
            tryCompare(findChild(view, "modeButton"), "title", "Create account")
            verify(!findChild(view, "nameField").visible)
            mouseClick(findChild(view, "modeButton"))
            compare(rig.desktop.accountMode, AccountMode.Create)
            tryCompare(findChild(view, "primaryButton"), "title", "Create account")
        }

        function test_returnWithAShortPasswordDoesNothing() {
            const view = stepIn(AccountMode.SignIn)
            const form = view.item.form
            form.email = "ann@example.test"
            form.password = "12345"
            verify(!findChild(view, "primaryButton").enabled)
            findChild(view, "passwordField").forceInputFocus()
            keyClick(Qt.Key_Return)
            verify(!form.busy)
            compare(rig.requestCount("POST", "/auth/login"), 0)
            form.password = "123456"
            tryVerify(() => findChild(view, "primaryButton").enabled)
        }

        function test_cancelEndsAWaitingBrowserSilently() {
            const view = stepIn(AccountMode.Create)
            const form = view.item.form
            const cancel = findChild(view, "cancelSignInButton")
            verify(!cancel.visible)
            mouseClick(findChild(view, "appleButton"))
            tryVerify(() => cancel.visible)
            verify(findChild(view, "accountSpinner").visible)
            verify(!findChild(view, "appleButton").enabled)
            mouseClick(cancel)
            tryVerify(() => !form.busy)
            verify(!cancel.visible)
            compare(findChild(view, "accountMessage").text, "")
        }
    }
}
