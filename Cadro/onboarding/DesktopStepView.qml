import QtQuick
import Cadro.Onboarding

// The page of one step. The step (and the tour's page) is fixed when the view is made: the panel makes a new
// view for every page, and a page on its way out keeps showing its own step. The steps
// still to be built show placeholders that move the flow on.
Loader {
    id: view

    required property OnboardingModel model
    required property int step
    property int tourPage: 0
    // The desktop's account mode, and the asks to change it or to finish.
    property int accountMode: DesktopAccountMode.Create
    signal accountModeRequested(int mode)
    signal accountReady()
    // What the account step's form acts through; the account step needs it.
    property AccountStep accountStep: null

    sourceComponent: {
        switch (view.step) {
        case OnboardingStep.Welcome: return welcome
        case OnboardingStep.Role: return role
        case OnboardingStep.SellWhat: return sellWhat
        case OnboardingStep.Challenges: return challenges
        case OnboardingStep.Confidence: return confidence
        case OnboardingStep.ValueRealtime: return value
        case OnboardingStep.CallsPerMonth: return calls
        case OnboardingStep.CloseRate: return closeRate
        case OnboardingStep.DealValue: return dealValue
        case OnboardingStep.Potential: return potential
        case OnboardingStep.FeatureTour: return tour
        case OnboardingStep.Notifications: return permissions
        case OnboardingStep.Personalizing: return personalizing
        case OnboardingStep.CreateAccount: return account
        }
        return welcome
    }

    Component {
        id: welcome
        DesktopWelcome {
            model: view.model
            onAccountModeRequested: mode => view.accountModeRequested(mode)
        }
    }
    Component {
        id: role
        DesktopOptions {
            model: view.model
            title: OnboardingCopy.text("roleTitle")
            choices: view.model.roleChoices
        }
    }
    Component {
        id: sellWhat
        DesktopOptions {
            model: view.model
            title: OnboardingCopy.text("sellTitle")
            choices: view.model.sellChoices
            multi: true
            list: OnboardingModel.SellWhat
            selectedCount: view.model.answers.sellWhat.length
        }
    }
    Component {
        id: challenges
        DesktopOptions {
            model: view.model
            title: OnboardingCopy.text("challengesTitle")
            choices: view.model.challengeChoices
            multi: true
            list: OnboardingModel.Challenges
            selectedCount: view.model.answers.challenges.length
        }
    }
    Component {
        id: confidence
        DesktopConfidence { model: view.model }
    }
    Component {
        id: value
        DesktopValue { model: view.model }
    }
    Component {
        id: calls
        DesktopCalls { model: view.model }
    }
    Component {
        id: closeRate
        DesktopCloseRate { model: view.model }
    }
    Component {
        id: dealValue
        DesktopDealValue { model: view.model }
    }
    Component {
        id: potential
        DesktopPotential { model: view.model }
    }
    Component {
        id: tour
        DesktopTour {
            model: view.model
            page: view.tourPage
        }
    }
    Component {
        id: permissions
        StepPlaceholder {
            model: view.model
            title: qsTr("Permissions")
        }
    }
    Component {
        id: personalizing
        DesktopPersonalizing { model: view.model }
    }
    Component {
        id: account
        DesktopAccount {
            model: view.model
            accountStep: view.accountStep
            accountMode: view.accountMode
            onAccountModeRequested: mode => view.accountModeRequested(mode)
        }
    }
}
