import QtQuick
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.PanelView
import Cadro.History
import Cadro.Home
import Cadro.Settings
import Cadro.Setups
import Cadro.PracticePages

// The one place that turns a panel page (the top route, or the section when nothing is
// pushed) into the view that shows it. Every page gets the panel model and the desktop
// controller; a route's page also gets its route's fields from `page.route`.
//
// A page's module registers here: it is imported above, and its Component is returned
// for its route kind or, with no route, its section. Until then every section and route
// shows the placeholder with its title.
Item {
    id: router

    required property panelPage page
    required property AppPanelModel model
    required property DesktopController controller

    implicitHeight: loader.implicitHeight

    Loader {
        id: loader
        width: parent.width
        sourceComponent: router.page.hasRoute ? router.routePage(router.page.route.kind)
                                              : router.sectionPage(router.page.section)
    }

    function sectionPage(section) {
        switch (section) {
        case AppSection.Home: return homeSection
        case AppSection.Sessions: return sessionsSection
        case AppSection.Settings: return settingsSection
        case AppSection.Setups: return setupsSection
        case AppSection.Practice: return practiceSection
        }
        return placeholder
    }

    function routePage(kind) {
        switch (kind) {
        case AppRoute.SessionDetail: return sessionDetail
        case AppRoute.SetupEditor: return setupEditor
        case AppRoute.PracticeScenarioEditor: return practiceScenarioEditor
        case AppRoute.PracticePersonalityEditor: return practicePersonalityEditor
        case AppRoute.PracticeVoices: return practiceVoices
        }
        return placeholder
    }

    Component {
        id: homeSection
        HomeSection { page: router.page; model: router.model; controller: router.controller }
    }

    Component {
        id: sessionsSection
        SessionsSection { page: router.page; model: router.model; controller: router.controller }
    }

    Component {
        id: sessionDetail
        SessionDetailView { page: router.page; model: router.model; controller: router.controller }
    }

    Component {
        id: settingsSection
        SettingsSection { controller: router.controller }
    }

    Component {
        id: setupsSection
        SetupsSection { page: router.page; model: router.model; controller: router.controller }
    }

    Component {
        id: setupEditor
        SetupEditorView { page: router.page; model: router.model; controller: router.controller }
    }

    Component {
        id: practiceSection
        PracticeSection { page: router.page; model: router.model; controller: router.controller }
    }

    Component {
        id: practiceScenarioEditor
        PracticeScenarioEditorView {
            model: router.model
            practice: router.controller.practice
            route: router.page.route
        }
    }

    Component {
        id: practicePersonalityEditor
        PracticePersonalityEditorView {
            model: router.model
            practice: router.controller.practice
            route: router.page.route
        }
    }

    Component {
        id: practiceVoices
        PracticeVoicePickerView { model: router.model; practice: router.controller.practice }
    }

    Component {
        id: placeholder
        PanelPlaceholderPage { title: router.page.title }
    }
}
