import QtQuick
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.PanelView

// The one place that turns a panel page (the top route, or the section when nothing is
// pushed) into the view that shows it. Every page gets the same three inputs: the page
// (a route's page reads its fields from `page.route`), the panel model and the desktop
// controller.
//
// A page registers here: its file (in its module's folder of the resources) and its inputs
// are returned for its route kind or, with no route, its section. Until then every section
// and route shows the placeholder with its title. Pages are named by file, not by type, so
// that a page's types are compiled the first time it shows rather than with the panel.
Item {
    id: router

    required property panelPage page
    required property AppPanelModel model
    required property DesktopController controller

    // The page's file and what it is built with.
    readonly property var shownPage: page.hasRoute ? routePage(page.route.kind) : sectionPage(page.section)

    implicitHeight: loader.implicitHeight

    // A page's file is compiled the first time the page shows, not with the panel.
    OnDemandLoader {
        id: loader
        width: parent.width
        shown: true
        file: router.shownPage.file
        properties: router.shownPage.properties
    }

    function fileOf(module, name) {
        return "qrc:/qt/qml/Cadro/" + module + "/" + name + ".qml"
    }

    // Every page takes the same three inputs.
    function panelPage(module, name) {
        return { file: fileOf(module, name),
                 properties: { page: router.page, model: router.model, controller: router.controller } }
    }

    function sectionPage(section) {
        switch (section) {
        case AppSection.Home: return panelPage("Home", "HomeSection")
        case AppSection.Sessions: return panelPage("History", "SessionsSection")
        case AppSection.Settings: return panelPage("Settings", "SettingsSection")
        case AppSection.Setups: return panelPage("Setups", "SetupsSection")
        case AppSection.Practice: return panelPage("PracticePages", "PracticeSection")
        }
        return placeholder()
    }

    function routePage(kind) {
        switch (kind) {
        case AppRoute.SessionDetail: return panelPage("History", "SessionDetailView")
        case AppRoute.SetupEditor: return panelPage("Setups", "SetupEditorView")
        case AppRoute.PracticeScenarioEditor: return panelPage("PracticePages", "PracticeScenarioEditorView")
        case AppRoute.PracticePersonalityEditor: return panelPage("PracticePages", "PracticePersonalityEditorView")
        case AppRoute.PracticeVoices: return panelPage("PracticePages", "PracticeVoicePickerView")
        }
        return placeholder()
    }

    function placeholder() {
        return { file: Qt.resolvedUrl("PanelPlaceholderPage.qml"), properties: { title: router.page.title } }
    }
}
