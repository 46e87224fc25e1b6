import QtQuick
import QtTest
import Cadro.Toolkit
import Cadro.Onboarding
import Cadro.TestRig

// The onboarding panel under the keyboard, over the onboarding model of a signed-out
// desktop of the rig: what Return, Esc, the arrows and the digits do on each step, the
// focus it takes back after every page change, digits typed into the deal value's field,
// and its width per step.
Item {
    id: stage
    width: 1000
    height: 800

    Component {
        id: panelComponent
        OnboardingPanel { x: 20; y: 20; accountStep: rig.desktop.accountStep }
    }

    DesktopRig { id: rig; state: DesktopRig.SignedOut }

    TestCase {
        name: "OnboardingPanel"
        when: windowShown && rig.staged

        readonly property OnboardingModel model: rig.desktop.onboardingModel

        // The model's moves settle on the rig's manual clock.
        function settle() { rig.advance(1000) }

        function init() {
            settle()
            model.setRole("")
            model.setSellWhat([])
            model.setChallenges([])
            model.setConfidence(50)
            model.setCallsPerMonth(15)
            model.setCloseRate(20)
            model.setDealValue(5000)
            model.setCurrencyCode("USD")
        }

        function panelAt(step) {
            model.step = step
            const panel = createTemporaryObject(panelComponent, stage, { model: model })
            verify(panel)
            tryVerify(() => panel.activeFocus, 1000, "the panel takes the focus as it comes")
            tryVerify(() => panel.height > 0, 1000, "the panel is as high as its page")
            waitForRendering(panel)
            return panel
        }
        function press(key, modifiers) {
            keyClick(key, modifiers === undefined ? Qt.NoModifier : modifiers)
        }
        function typeDigit(digit) {
            keyClick(String(digit))
        }
        function page(panel) {
            return findChild(panel, "onboardingPages").current
        }
        // The page on screen has come in and the panel has its height.
        function pageSettles(panel) {
            const pages = findChild(panel, "onboardingPages")
            tryVerify(() => pages.current.opacity === 1 && pages.height === pages.current.implicitHeight, 2000)
        }

        function test_widthAndHeaderPerStep_data() {
            return [
                { tag: "welcome", step: OnboardingStep.Welcome, width: 640, header: false },
                { tag: "role", step: OnboardingStep.Role, width: 640, header: true },
                { tag: "value", step: OnboardingStep.ValueRealtime, width: 480, header: false },
                { tag: "deal value", step: OnboardingStep.DealValue, width: 640, header: true },
                { tag: "potential", step: OnboardingStep.Potential, width: 640, header: false },
                { tag: "tour", step: OnboardingStep.FeatureTour, width: 900, header: true },
                { tag: "personalizing", step: OnboardingStep.Personalizing, width: 480, header: false },
                { tag: "account", step: OnboardingStep.CreateAccount, width: 480, header: true },
            ]
        }
        function test_widthAndHeaderPerStep(data) {
            const panel = panelAt(data.step)
            compare(panel.width, data.width)
            tryCompare(findChild(panel, "journeyHeader"), "visible", data.header)
        }

        function test_theWidthGlidesToTheNextStep() {
            const panel = panelAt(OnboardingStep.Potential)
            press(Qt.Key_Return)
            compare(model.step, OnboardingStep.FeatureTour)
            tryCompare(panel, "width", 900)
        }

        function test_welcome() {
            const panel = panelAt(OnboardingStep.Welcome)
            press(Qt.Key_Escape)
            compare(model.step, OnboardingStep.Welcome)
            press(Qt.Key_Return)
            compare(model.step, OnboardingStep.Role)
            tryVerify(() => panel.activeFocus, 1000, "the focus is back on the panel after the move")
            // Return during the move is handled and changes nothing.
            press(Qt.Key_Return)
            compare(model.step, OnboardingStep.Role)
        }

        function test_roleDigits() {
            const panel = panelAt(OnboardingStep.Role)
            press(Qt.Key_Return)
            typeDigit(7)
            keyClick("3", Qt.ControlModifier)
            compare(model.step, OnboardingStep.Role)
            compare(model.answers.role, "")
            typeDigit(3)
            compare(model.answers.role, "Account Executive")
            tryVerify(() => findChild(panel, "optionTile3").selected, 1000)
            rig.advance(180)
            compare(model.step, OnboardingStep.SellWhat)
            tryVerify(() => panel.activeFocus, 1000)
        }

        function test_multiChoiceDigitsAndReturn() {
            const panel = panelAt(OnboardingStep.SellWhat)
            press(Qt.Key_Return)
            compare(model.step, OnboardingStep.SellWhat, "Return needs a choice first")
            typeDigit(2)
            compare(model.answers.sellWhat, ["Professional services"])
            tryCompare(findChild(panel, "selectedCount"), "text", "1 selected")
            typeDigit(2)
            compare(model.answers.sellWhat, [])
            typeDigit(8)
            compare(model.answers.sellWhat, [])
            typeDigit(7)
            press(Qt.Key_Return)
            compare(model.step, OnboardingStep.Challenges)
            settle()
            press(Qt.Key_Escape)
            compare(model.step, OnboardingStep.SellWhat)
        }

        function test_arrowsStepTheSlidersWithinTheirRanges_data() {
            return [
                { tag: "confidence at the top", step: OnboardingStep.Confidence, start: 100, key: Qt.Key_Right, end: 100 },
                { tag: "confidence at the bottom", step: OnboardingStep.Confidence, start: 0, key: Qt.Key_Left, end: 0 },
                { tag: "confidence up", step: OnboardingStep.Confidence, start: 50, key: Qt.Key_Right, end: 51 },
                { tag: "calls at 1", step: OnboardingStep.CallsPerMonth, start: 1, key: Qt.Key_Left, end: 1 },
                { tag: "calls down", step: OnboardingStep.CallsPerMonth, start: 15, key: Qt.Key_Left, end: 14 },
                { tag: "close rate at 1", step: OnboardingStep.CloseRate, start: 1, key: Qt.Key_Left, end: 1 },
                { tag: "close rate up", step: OnboardingStep.CloseRate, start: 20, key: Qt.Key_Right, end: 21 },
            ]
        }
        function test_arrowsStepTheSlidersWithinTheirRanges(data) {
            const set = data.step === OnboardingStep.Confidence ? model.setConfidence
                      : data.step === OnboardingStep.CallsPerMonth ? model.setCallsPerMonth : model.setCloseRate
            set(data.start)
            const panel = panelAt(data.step)
            press(data.key)
            const answers = model.answers
            const value = data.step === OnboardingStep.Confidence ? answers.confidence
                        : data.step === OnboardingStep.CallsPerMonth ? answers.callsPerMonth : answers.closeRate
            compare(value, data.end)
            // The knob follows the keys.
            tryCompare(findChild(panel, "answerSlider"), "value", data.end)
        }

        function test_closeRateLineFollowsTheCalls() {
            const panel = panelAt(OnboardingStep.CloseRate)
            compare(findChild(panel, "sliderDetail").text, "That is about 3 closed deals a month.")
            model.setCallsPerMonth(5)
            compare(findChild(panel, "sliderDetail").text, "That is about 1 closed deal a month.")
            // The skip button moves on and keeps the rate.
            mouseClick(findChild(panel, "skipButton"))
            compare(model.step, OnboardingStep.DealValue)
            compare(model.answers.closeRate, 20)
        }

        // Typing that regroups the digits, a chip, then typing again: the field always shows
        // the stored answer.
        function test_dealValueFieldFollowsTheAnswerAfterRegrouping() {
            const panel = panelAt(OnboardingStep.DealValue)
            const field = findChild(panel, "amountField")
            tryVerify(() => field.activeFocus, 1000)
            const shown = amount => Number(amount).toLocaleString(Qt.locale(), "f", 0)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            for (const digit of [1, 2, 5, 0])
                typeDigit(digit)
            compare(model.answers.dealValue, 1250)
            compare(field.text, shown(1250))
            mouseClick(findChild(panel, "preset10000"))
            compare(model.answers.dealValue, 10000)
            compare(field.text, shown(10000))
            field.forceActiveFocus()
            field.cursorPosition = field.text.length
            typeDigit(7)
            compare(model.answers.dealValue, 100007)
            compare(field.text, shown(100007))
            mouseClick(findChild(panel, "preset1000"))
            compare(field.text, shown(1000))
            model.setDealValue(25000)
            compare(field.text, shown(25000))
        }

        function test_dealValueFieldKeepsItsDigits() {
            model.setSellWhat(["Products"])
            const panel = panelAt(OnboardingStep.DealValue)
            const field = findChild(panel, "amountField")
            tryVerify(() => field.activeFocus, 1000, "the amount field takes the focus after the panel")
            compare(field.text, Number(5000).toLocaleString(Qt.locale(), "f", 0))
            keyClick(Qt.Key_A, Qt.ControlModifier)
            typeDigit(1)
            typeDigit(2)
            typeDigit(3)
            compare(model.answers.dealValue, 123)
            compare(model.answers.sellWhat, ["Products"], "digits in the field never reach the option keys")
            // Cleared: nothing stored, Return does nothing, continue is off.
            keyClick(Qt.Key_A, Qt.ControlModifier)
            press(Qt.Key_Backspace)
            compare(model.answers.dealValue, 0)
            compare(field.text, "")
            press(Qt.Key_Return)
            compare(model.step, OnboardingStep.DealValue)
            verify(!findChild(panel, "continueButton").enabled)
            // A preset chip stores its amount and the field shows it.
            mouseClick(findChild(panel, "preset10000"))
            compare(model.answers.dealValue, 10000)
            tryCompare(field, "text", Number(10000).toLocaleString(Qt.locale(), "f", 0))
            // A stored code outside the menu shows as it is, and its chips follow it.
            model.setCurrencyCode("BRL")
            compare(findChild(panel, "currencyButton").title, "BRL")
            compare(findChild(panel, "preset1000").Accessible.name, OnboardingCopy.money("BRL", 1000))
            // Esc from inside the field goes back.
            field.forceActiveFocus()
            press(Qt.Key_Escape)
            compare(model.step, OnboardingStep.CloseRate)
            tryVerify(() => panel.activeFocus, 1000, "the panel holds the focus again")
        }

        function test_tourArrowsAndReturn() {
            const panel = panelAt(OnboardingStep.Potential)
            press(Qt.Key_Return)
            compare(model.step, OnboardingStep.FeatureTour)
            settle()
            press(Qt.Key_Right)
            press(Qt.Key_Right)
            compare(model.tourPage, 2)
            press(Qt.Key_Left)
            compare(model.tourPage, 1)
            compare(model.step, OnboardingStep.FeatureTour)
            tryVerify(() => panel.activeFocus, 1000)
            compare(findChild(page(panel), "tourCounter").text, "2 OF 5")
            press(Qt.Key_Left)
            press(Qt.Key_Left)
            compare(model.step, OnboardingStep.Potential)
        }

        function test_tourButtonTurnsPagesAndLeavesFromTheLast() {
            const panel = panelAt(OnboardingStep.FeatureTour)
            for (let at = 0; at < 4; ++at) {
                pageSettles(panel)
                compare(findChild(page(panel), "tourButton").title, "Next")
                mouseClick(findChild(page(panel), "tourButton"))
                compare(model.tourPage, at + 1)
            }
            pageSettles(panel)
            verify(!findChild(page(panel), "tourCounter").visible, "the last page has no counter")
            compare(findChild(page(panel), "tourButton").title, "Finish setup")
            mouseClick(findChild(page(panel), "tourButton"))
            compare(model.step, OnboardingStep.Notifications)
        }

        function test_personalizingMovesOnByItself() {
            const panel = panelAt(OnboardingStep.Personalizing)
            press(Qt.Key_Return)
            press(Qt.Key_Escape)
            compare(model.step, OnboardingStep.Personalizing)
            tryCompare(findChild(page(panel), "personalizingPercent"), "text", OnboardingCopy.percent(100), 5000)
            rig.advance(3649)
            compare(model.step, OnboardingStep.Personalizing)
            rig.advance(1)
            compare(model.step, OnboardingStep.CreateAccount)
        }

        function test_signInSetsTheModeEvenWhenTheMoveIsDropped() {
            const panel = panelAt(OnboardingStep.Role)
            rig.desktop.accountStep.mode = AccountMode.Create
            press(Qt.Key_Escape)
            compare(model.step, OnboardingStep.Welcome)
            pageSettles(panel)
            // The move back is still settling: the page's button sets the mode anyway.
            mouseClick(findChild(page(panel), "signInButton"))
            compare(rig.desktop.accountStep.mode, AccountMode.SignIn)
            compare(model.step, OnboardingStep.Welcome)
            settle()
            mouseClick(findChild(page(panel), "signInButton"))
            compare(model.step, OnboardingStep.CreateAccount)
        }
    }
}
