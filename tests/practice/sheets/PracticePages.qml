import QtQuick
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Practice
import Cadro.PracticePages
import Cadro.TestRig
import "../../toolkit/gallery"

// The practice setup page loading, loaded, without scenarios and beside a live meeting,
// and both editors showing their error line, over staged desktops on the fake service.
Item {
    id: sheet
    width: 1200
    height: content.implicitHeight + 48

    readonly property var scenarios: [
        { id: "a", title: "Pricing objection", description: "The buyer likes the product but balks at the price.",
          context_label: "Negotiation", user_defined: false },
        { id: "b", title: "Cold call", description: "", context_label: "Mine", user_defined: true },
        { id: "c", title: "Renewal at risk", description: "A customer thinks about leaving.", user_defined: false }
    ]
    readonly property var catalog: ({
        quick_presets: [{ provider: "p", voice_id: "v1", name: "Ana", gender: "female", age: "young",
                          language_labels: ["English", "Spanish", "German"] },
                        { provider: "p", voice_id: "v2", name: "Ben", gender: "male" }],
        saved_presets: [{ provider: "p", voice_id: "v3", name: "Cleo" }]
    })

    // Loads the lists before the page comes, so that it shows them from its first frame;
    // the page's own load gets the same answers.
    function answerLoad(rig, scenarios) {
        for (let i = 0; i < 2; ++i) {
            rig.answer("GET", "/practice/scenarios", 200, JSON.stringify(scenarios))
            rig.answer("GET", "/practice/personalities", 200,
                       JSON.stringify([{ id: "m1", title: "Busy CFO", description: "", prompt: "Short answers." }]))
        }
        rig.answer("GET", "/practice/voices", 200, JSON.stringify(sheet.catalog))
        rig.loadPractice()
    }

    DesktopRig { id: loading; state: DesktopRig.SignedIn }
    DesktopRig { id: loaded; state: DesktopRig.SignedIn }
    DesktopRig { id: empty; state: DesktopRig.SignedIn }
    DesktopRig { id: meeting; state: DesktopRig.LiveMeeting }
    DesktopRig { id: editors; state: DesktopRig.SignedIn }
    DesktopRig { id: voices; state: DesktopRig.SignedIn }

    component Setup: Specimen {
        id: specimen
        property DesktopRig rig
        property var prepare: function (rig) {}
        Loader {
            id: loader
            active: false
            sourceComponent: PracticeSetupPage {
                width: 520
                model: specimen.rig.panel
                practice: specimen.rig.practice
            }
        }
        Component.onCompleted: {
            specimen.prepare(specimen.rig)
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
            title: "Practice setup"
            Setup {
                name: "loading"
                rig: loading
                prepare: function (rig) {
                    rig.holdNext("GET", "/practice/scenarios")
                    rig.answer("GET", "/practice/personalities", 200, "[]")
                }
            }
            Setup {
                name: "loaded, a custom scenario chosen"
                rig: loaded
                prepare: function (rig) {
                    sheet.answerLoad(rig, sheet.scenarios)
                    rig.practice.selectScenario("b")
                }
            }
            Setup {
                name: "no scenarios"
                rig: empty
                prepare: function (rig) { sheet.answerLoad(rig, []) }
            }
            Setup {
                name: "a live meeting running"
                rig: meeting
                prepare: function (rig) { sheet.answerLoad(rig, sheet.scenarios) }
            }
        }
        Section {
            title: "Buyer voice picker"
            Specimen {
                name: "full catalogue, a saved preset chosen"
                Loader {
                    id: pickerLoader
                    active: false
                    sourceComponent: PracticeVoicePickerView {
                        width: 520
                        page: voices.desktop.panelController.currentPage()
                        model: voices.panel
                        controller: voices.desktop
                    }
                }
                Component.onCompleted: {
                    const catalog = JSON.parse(JSON.stringify(sheet.catalog))
                    catalog.catalog_available = true
                    catalog.filters = { genders: ["female", "male"], languages: ["en", "es"] }
                    catalog.voices = [{ provider: "p", voice_id: "v4", name: "Dana", gender: "female", languages: ["en"] },
                                      { provider: "p", voice_id: "v5", name: "Eli", gender: "male", languages: ["es"] }]
                    voices.answer("GET", "/practice/voices", 200, JSON.stringify(catalog))
                    voices.answer("GET", "/practice/scenarios", 200, "[]")
                    voices.answer("GET", "/practice/personalities", 200, "[]")
                    voices.loadPractice()
                    voices.practice.selectVoice(voices.practice.catalog.savedPresets[0])
                    pickerLoader.active = true
                }
            }
        }
        Section {
            title: "Practice editors"
            Specimen {
                name: "new scenario, no title"
                PracticeScenarioEditorView {
                    width: 520
                    page: editors.pageFor(PanelValues.practiceScenarioEditor(""))
                    model: editors.panel
                    controller: editors.desktop
                    Component.onCompleted: form.save()
                }
            }
            Specimen {
                name: "personality, no prompt"
                PracticePersonalityEditorView {
                    width: 520
                    page: editors.pageFor(PanelValues.practicePersonalityEditor("m1"))
                    model: editors.panel
                    controller: editors.desktop
                    Component.onCompleted: {
                        form.title = "Busy CFO"
                        form.save()
                    }
                }
            }
        }
    }
}
