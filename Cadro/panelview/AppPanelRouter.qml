import QtQuick
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.PanelView
import Cadro.History
import Cadro.Home

// The one place that turns a panel page (the top route, or the section when nothing is
// pushed) into the view that shows it. Every page gets the panel model and the desktop
// controller; a route's page also gets its route's fields from `page.route`.
//
// A page's module registers here: it is imported above, and its Component is returned
// for its section or route kind (`page.hasRoute ? page.route.kind : page.section`).
// Until then every section and route shows the placeholder with its title.
Item {
    id: router

    required property panelPage page
    required property AppPanelModel model
    required property DesktopController controller

    implicitHeight: loader.implicitHeight

    Loader {
        id: loader
        width: parent.width
        sourceComponent: {
            if (!router.page.hasRoute && router.page.section === AppSection.Home)
                return homeSection
            if (!router.page.hasRoute && router.page.section === AppSection.Sessions)
                return sessionsSection
            return placeholder
        }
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
        id: placeholder
        PanelPlaceholderPage { title: router.page.title }
    }
}
