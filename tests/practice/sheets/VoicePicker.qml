import QtQuick
import Cadro.Toolkit
import Cadro.Practice
import Cadro.PracticePages
import Cadro.TestRig
import "../../toolkit/gallery"

// The buyer voice picker: the whole catalogue with the default voice chosen, the filters
// matching no voice, and the full catalogue unavailable on the server.
Item {
    id: sheet
    width: 1200
    height: content.implicitHeight + 48

    readonly property var presets: ({
        quick_presets: [{ provider: "p", voice_id: "v1", name: "Ana", gender: "female", age: "young",
                          language_labels: ["English", "Spanish", "German"] },
                        { provider: "p", voice_id: "v2", name: "Ben", gender: "male", age: "middle aged",
                          languages: ["en"] }],
        saved_presets: [{ provider: "p", voice_id: "v3", name: "Cleo", gender: "female", languages: ["fr"] }]
    })

    function catalog(available, voices) {
        const c = JSON.parse(JSON.stringify(sheet.presets))
        c.catalog_available = available
        c.filters = { genders: ["female", "male"], languages: ["en", "es", "fr"] }
        c.voices = voices
        return c
    }
    readonly property var voices: [
        { provider: "p", voice_id: "v4", name: "Dana", gender: "female", age: "old", languages: ["en"] },
        { provider: "p", voice_id: "v5", name: "Eli", gender: "male", languages: ["es"] },
        { provider: "p", voice_id: "v6", name: "Farah", gender: "female", languages: ["en", "fr"] }
    ]

    DesktopRig { id: full; state: DesktopRig.SignedIn }
    DesktopRig { id: filtered; state: DesktopRig.SignedIn }
    DesktopRig { id: unavailable; state: DesktopRig.SignedIn }

    component Picker: Specimen {
        id: specimen
        property DesktopRig rig
        property var catalog
        property string gender: "All"
        property string language: "All"
        Loader {
            id: loader
            active: false
            sourceComponent: PracticeVoicePickerView {
                width: 520
                page: specimen.rig.desktop.panelController.currentPage()
                model: specimen.rig.panel
                controller: specimen.rig.desktop
                Component.onCompleted: {
                    picker.gender = specimen.gender
                    picker.language = specimen.language
                }
            }
        }
        Component.onCompleted: {
            const rig = specimen.rig
            // The sheet's load and the page's own load get the same answer.
            for (let i = 0; i < 2; ++i)
                rig.answer("GET", "/practice/voices", 200, JSON.stringify(specimen.catalog))
            rig.answer("GET", "/practice/scenarios", 200, "[]")
            rig.answer("GET", "/practice/personalities", 200, "[]")
            if (rig.loadPractice())
                loader.active = true
        }
    }

    Column {
        id: content
        x: 24
        y: 32
        width: sheet.width - 48
        spacing: 34

        Section {
            title: "Buyer voice picker"
            Picker {
                name: "full catalogue, the default voice"
                rig: full
                catalog: sheet.catalog(true, sheet.voices)
            }
            Picker {
                name: "filtered to nothing"
                rig: filtered
                catalog: sheet.catalog(true, sheet.voices)
                gender: "male"
                language: "fr"
            }
            Picker {
                name: "full catalogue unavailable"
                rig: unavailable
                catalog: sheet.catalog(false, [])
            }
        }
    }
}
