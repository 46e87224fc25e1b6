import QtQuick
import QtTest
import Cadro.Toolkit
import Cadro.Panel
import Cadro.Practice
import Cadro.PracticePages
import Cadro.TestRig

// The practice setup page over signed-in desktops of the rig: the start button and its
// "Starting…", a voice's preview button, and the delete flows with scripted alerts. Each
// test has a desktop of its own, since the practice controller keeps its lists.
Item {
    id: stage
    width: 600
    height: 800

    Component {
        id: setupComponent
        PracticeSetupPage { width: 520 }
    }
    Component {
        id: pickerComponent
        PracticeVoicePickerView { width: 520 }
    }
    Component {
        id: playComponent
        VoicePlayButton {}
    }
    Component {
        id: scenarioEditorComponent
        PracticeScenarioEditorView { width: 520 }
    }
    Component {
        id: personalityEditorComponent
        PracticePersonalityEditorView { width: 520 }
    }

    DesktopRig { id: startRig; state: DesktopRig.SignedIn }
    DesktopRig { id: previewRig; state: DesktopRig.SignedIn }
    DesktopRig { id: deleteRig; state: DesktopRig.SignedIn }
    DesktopRig { id: meetingRig; state: DesktopRig.LiveMeeting }
    DesktopRig { id: pickerRig; state: DesktopRig.SignedIn }
    DesktopRig { id: editorRig; state: DesktopRig.SignedIn }

    TestCase {
        name: "PracticeSetupPage"
        when: windowShown && startRig.staged && previewRig.staged && deleteRig.staged && meetingRig.staged && pickerRig.staged && editorRig.staged

        function scenario(id, title, own) {
            return { id: id, title: title, description: "", user_defined: own }
        }
        // The answers of the page's first load; then the page, once it shows its lists.
        function openSetup(rig, scenarios, catalog) {
            rig.answer("GET", "/practice/scenarios", 200, JSON.stringify(scenarios))
            rig.answer("GET", "/practice/personalities", 200, "[]")
            rig.answer("GET", "/practice/voices", 200, JSON.stringify(catalog || {}))
            const page = createTemporaryObject(setupComponent, stage, { model: rig.panel, practice: rig.practice })
            verify(page)
            tryVerify(() => rig.practice.hasScenarios && rig.networkIdle(), 5000, "the lists never loaded")
            return page
        }
        function part(parent, name) {
            const item = findChild(parent, name)
            verify(item, name)
            return item
        }

        function test_startShowsStartingUntilTheStartHasRun() {
            const page = openSetup(startRig, [scenario("a", "Cold call", false)])
            const button = part(page, "startButton")
            compare(button.title, "Start practice")
            verify(button.enabled)
            verify(!part(page, "liveNotice").visible)

            startRig.answer("POST", "/practice/sessions", 200,
                            JSON.stringify({ session_id: "ps1", ws_token: "tok", voice_pipeline: "standard" }))
            mouseClick(button)
            compare(button.title, "Starting\u2026")
            verify(!button.enabled)
            tryCompare(startRig.practice, "routeKey", "live")
            tryCompare(button, "title", "Start practice")
            // A practice under way keeps the button off.
            verify(!button.enabled)
            startRig.practice.session.stop()
            tryCompare(startRig.practice, "routeKey", "setup")
            verify(button.enabled)
        }

        function test_aLiveMeetingTurnsTheHintIntoTheNoticeUntilItEnds() {
            const page = openSetup(meetingRig, [scenario("a", "Cold call", false)])
            const notice = part(page, "liveNotice")
            const button = part(page, "startButton")
            verify(notice.visible)
            verify(!button.enabled)
            verify(meetingRig.dropsConnection())
            tryVerify(() => !meetingRig.practice.liveMeetingRunning, 5000, "the meeting never ended")
            verify(!notice.visible)
            verify(button.enabled)
        }

        function test_thePickerChoosesAVoiceAndGoesBack() {
            pickerRig.answer("GET", "/practice/voices", 200, JSON.stringify({
                quick_presets: [{ provider: "p", voice_id: "q1", name: "Quinn" }],
                catalog_available: true,
                voices: [{ provider: "p", voice_id: "v9", name: "Nine", gender: "male" }]
            }))
            pickerRig.panel.push(PanelValues.practiceVoices())
            const page = createTemporaryObject(pickerComponent, stage, {
                page: pickerRig.desktop.panelController.currentPage(),
                model: pickerRig.panel,
                controller: pickerRig.desktop
            })
            verify(page)
            tryVerify(() => pickerRig.practice.hasCatalog, 5000, "the catalogue never loaded")
            verify(!part(page, "standardRow").visible)
            // The list builds the row on its next frame.
            let nine = null
            tryVerify(() => (nine = findChild(page, "choose-p:v9")) !== null)
            mouseClick(nine)
            compare(pickerRig.practice.voice.name, "Nine")
            compare(pickerRig.panel.path.length, 0)
        }

        function test_thePreviewButtonShowsLoadingThenPlayAgain() {
            openSetup(previewRig, [scenario("a", "Cold call", false)],
                      { quick_presets: [{ provider: "p", voice_id: "v1", name: "Ana" }] })
            const voice = previewRig.practice.defaultVoice
            compare(voice.name, "Ana")
            const button = createTemporaryObject(playComponent, stage, { practice: previewRig.practice, voice: voice })
            verify(!button.playing)
            previewRig.answer("POST", "/practice/voices/preview", 200,
                              JSON.stringify({ audio_base64: "UklGRg==", mime_type: "audio/wav" }))
            mouseClick(button)
            verify(button.playing)
            verify(previewRig.practice.previewLoading)
            // The test player plays nothing for long: the preview ends on its own.
            tryCompare(button, "playing", false)
            verify(!previewRig.practice.hasPreviewError)
        }

        // Both editors are one view: each page's own texts, the scenario's opening line
        // reaching its form, and the delete only on a personality that exists.
        function test_eachEditorShowsItsOwnPartsOfTheSharedView() {
            const scenarioPage = createTemporaryObject(scenarioEditorComponent, stage,
                                                       { page: editorRig.pageFor(PanelValues.practiceScenarioEditor("")),
                                                         model: editorRig.panel, controller: editorRig.desktop })
            verify(scenarioPage)
            compare(part(scenarioPage, "pageTitle").text, "New scenario")
            compare(part(scenarioPage, "titleField").placeholder, "e.g. Pricing objection")
            part(scenarioPage, "openerField").text = "Hi, who is this?"
            compare(scenarioPage.form.opener, "Hi, who is this?")
            verify(!part(scenarioPage, "deleteButton").visible)
            scenarioPage.destroy()

            const personalityPage = createTemporaryObject(personalityEditorComponent, stage,
                                                          { page: editorRig.pageFor(PanelValues.practicePersonalityEditor("m1")),
                                                            model: editorRig.panel, controller: editorRig.desktop })
            verify(personalityPage)
            compare(part(personalityPage, "pageTitle").text, "Edit personality")
            compare(part(personalityPage, "promptField").placeholder, "How the buyer talks and reacts")
            verify(!findChild(personalityPage, "openerField"))
            const remove = part(personalityPage, "deleteButton")
            verify(remove.visible)
            editorRig.answerAlerts([false])
            mouseClick(remove)
            tryCompare(editorRig, "alertsShown", ["Delete this personality?"])
        }

        function test_deleteAsksThenDeletesOrShowsTheFailure() {
            const page = openSetup(deleteRig, [scenario("a", "Mine", true), scenario("b", "Theirs", true)])
            deleteRig.practice.selectScenario("a")
            const section = part(page, "scenarioSection")
            const remove = part(section, "deleteButton")
            tryVerify(() => remove.visible)

            deleteRig.answerAlerts([false])
            mouseClick(remove)
            tryCompare(deleteRig, "alertsShown", ["Delete this scenario?"])
            compare(deleteRig.requestCount("DELETE", "/practice/scenarios/a"), 0)

            deleteRig.answerAlerts([true])
            deleteRig.answer("DELETE", "/practice/scenarios/a", 500, JSON.stringify({ detail: "Try later" }))
            mouseClick(remove)
            tryCompare(deleteRig, "alertsShown",
                       ["Delete this scenario?", "Delete this scenario?", "Couldn't delete the scenario"])
            verify(findChild(section, "chip-a"))

            deleteRig.answerAlerts([true])
            deleteRig.answer("DELETE", "/practice/scenarios/a", 204, "")
            mouseClick(remove)
            tryVerify(() => !findChild(section, "chip-a"), 5000, "the chip stayed")
            compare(deleteRig.practice.scenarioID, "b")
        }
    }
}
