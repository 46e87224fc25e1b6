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
// pushed) into the view that shows it. Every page gets the same three inputs: the page
// (a route's page reads its fields from `page.route`), the panel model and the desktop
// controller.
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
        SettingsSection { page: router.page; model: router.model; controller: router.controller }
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
        PracticeScenarioEditorView { page: router.page; model: router.model; controller: router.controller }
    }

    Component {
        id: practicePersonalityEditor
        PracticePersonalityEditorView { page: router.page; model: router.model; controller: router.controller }
    }

    Component {
        id: practiceVoices
        PracticeVoicePickerView { page: router.page; model: router.model; controller: router.controller }
    }

    Component {
        id: placeholder
        PanelPlaceholderPage { title: router.page.title }
    }
}
