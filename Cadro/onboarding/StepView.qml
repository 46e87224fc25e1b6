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
    // Tells the host an account is ready.
    // The machine's answers for the permissions step.
    property PermissionBackend permissionBackend: null
    signal accountReady()
    // The account step's object: its mode and what its form acts through; the welcome
    // and account steps need it.
    property AccountStepModel accountStep: null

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
        WelcomeStep {
            model: view.model
            accountStep: view.accountStep
        }
    }
    Component {
        id: role
        OptionsStep {
            model: view.model
            title: OnboardingCopy.text("roleTitle")
            choices: view.model.roleChoices
        }
    }
    Component {
        id: sellWhat
        OptionsStep {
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
        OptionsStep {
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
        ConfidenceStep { model: view.model }
    }
    Component {
        id: value
        ValueStep { model: view.model }
    }
    Component {
        id: calls
        CallsStep { model: view.model }
    }
    Component {
        id: closeRate
        CloseRateStep { model: view.model }
    }
    Component {
        id: dealValue
        DealValueStep { model: view.model }
    }
    Component {
        id: potential
        PotentialStep { model: view.model }
    }
    Component {
        id: tour
        TourStep {
            model: view.model
            page: view.tourPage
        }
    }
    Component {
        id: permissions
        PermissionsStep {
            model: view.model
            backend: view.permissionBackend
        }
    }
    Component {
        id: personalizing
        PersonalizingStep { model: view.model }
    }
    Component {
        id: account
        AccountStep {
            model: view.model
            accountStep: view.accountStep
        }
    }
}
