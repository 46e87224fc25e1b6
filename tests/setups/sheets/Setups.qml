import QtQuick
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Shell
import Cadro.PanelView
import Cadro.TestRig
import "../../toolkit/gallery"

// The templates page and the template editor in the main panel, over signed-in desktops
// whose service holds the demo template: the page with its row and empty, and the editor
// in both modes with its error line.
Item {
    id: sheet
    width: 1300
    height: content.implicitHeight + 48

    // Each desktop starts loading its templates once staged; the desktops staged after it
    // run the event loop while they stage, so that every panel holds its templates before
    // the sheet shows. Declarations complete last to first: the plain desktop, declared
    // first, stages last and is there for this alone.
    component Staged: DesktopRig {
        state: DesktopRig.SignedIn
        onStagedChanged: if (staged) panel.startSetupsLoad()
    }
    DesktopRig { state: DesktopRig.SignedIn }
    Staged { id: rows }
    Staged { id: empty }
    Staged { id: sales }
    Staged { id: coldCall }

    component Panel: Specimen {
        id: specimen
        property DesktopRig rig
        // Puts the panel model on the page shown.
        property var prepare: function (model) {}
        // Acts on the editor once its form has filled.
        property var act: null
        property bool prepared: false
        Loader {
            id: loader
            // Built once the templates are in the cache, so that the page shows them at once.
            active: specimen.prepared && specimen.rig.desktop.appPanel.hasSetups
            x: 16
            y: 8
            sourceComponent: AppPanelView {
                model: specimen.rig.desktop.appPanel
                controller: specimen.rig.desktop
                offeredWidth: 560
            }
        }
        Item { y: loader.height + 8; width: loader.width + 32; height: 16 }
        Timer {
            running: specimen.act !== null && loader.status === Loader.Ready
            interval: 20
            repeat: true
            onTriggered: {
                const page = specimen.findNamed(loader.item, "setupEditor")
                if (!page || !page.editor.loaded)
                    return
                specimen.act(page.editor)
                running = false
            }
        }
        function findNamed(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
        Component.onCompleted: {
            const model = specimen.rig.desktop.appPanel
            specimen.prepare(model)
            specimen.prepared = true
        }
    }

    Grid {
        id: content
        x: 24
        y: 32
        columns: 2
        columnSpacing: 24
        rowSpacing: 34

        Panel {
            name: "templates: sales rows"
            rig: rows
            prepare: function (model) { model.select(AppSection.Setups) }
        }
        Panel {
            name: "templates: no cold-call template"
            rig: empty
            prepare: function (model) {
                model.setupsMode = "coldcalling"
                model.select(AppSection.Setups)
            }
        }
        Panel {
            name: "editor: sales brief, no name"
            rig: sales
            prepare: function (model) {
                model.select(AppSection.Setups)
                model.push(PanelValues.setupEditor("local-setup-1", "sales"))
            }
            act: function (editor) {
                editor.name = ""
                editor.toggleGoal("Uncover the need")
                editor.toggleGoal("Agree a next step")
                editor.product = "Onboarding software"
                editor.save()
            }
        }
        Panel {
            name: "editor: cold call without goal"
            rig: coldCall
            prepare: function (model) {
                model.select(AppSection.Setups)
                model.push(PanelValues.setupEditor("", "coldcalling"))
            }
            act: function (editor) {
                editor.name = "Morning calls"
                editor.prospect = "Ann Lee"
                editor.company = "Acme"
                editor.notes = "Met at the trade fair; asked for pricing."
                editor.save()
            }
        }
    }
}
