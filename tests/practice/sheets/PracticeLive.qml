import QtQuick
import Cadro.Toolkit
import Cadro.Practice
import Cadro.PracticePages
import Cadro.TestRig
import "../../toolkit/gallery"

// The live practice page in each of the buyer's turn states, connecting, muted with the
// newest lines and an error, ending and failed, over practices started on staged desktops
// with the server's side played on the rig's test socket.
Item {
    id: sheet
    width: 1200
    height: content.implicitHeight + 48

    // The server's messages that bring each practice to its state, once it is connecting.
    function status(word) {
        return JSON.stringify({ type: "status", status: word })
    }
    function line(text, buyer, isFinal) {
        return JSON.stringify({ type: "transcript", text: text, is_final: isFinal, speaker: buyer ? 2 : 1 })
    }

    // Each practice starts on its own time; the sheet is ready once every page shows.
    property int shown: 0
    function isReady() {
        return shown === 8
    }

    DesktopRig { id: listening; state: DesktopRig.SignedIn }
    DesktopRig { id: processing; state: DesktopRig.SignedIn }
    DesktopRig { id: speaking; state: DesktopRig.SignedIn }
    DesktopRig { id: paused; state: DesktopRig.SignedIn }
    DesktopRig { id: connecting; state: DesktopRig.SignedIn }
    DesktopRig { id: talking; state: DesktopRig.SignedIn }
    DesktopRig { id: ending; state: DesktopRig.SignedIn }
    DesktopRig { id: failed; state: DesktopRig.SignedIn }

    component Live: Specimen {
        id: specimen
        property DesktopRig rig
        property var script: []
        property bool mute: false
        property bool end: false
        property bool drop: false
        cellWidth: 520

        Loader {
            id: loader
            active: false
            sourceComponent: PracticeLivePage {
                width: 520
                practice: specimen.rig.practice
            }
        }
        Connections {
            target: specimen.rig.practice
            // The start has run its course: the socket is open and the practice connecting.
            function onStartingChanged() {
                if (specimen.rig.practice.starting)
                    return
                for (let i = 0; i < specimen.script.length; ++i)
                    specimen.rig.says(specimen.script[i])
                if (specimen.mute)
                    specimen.rig.practice.session.setMicMuted(true)
                if (specimen.end)
                    specimen.rig.practice.startFinish()
                if (specimen.drop)
                    specimen.rig.dropsConnection()
                loader.active = true
                sheet.shown += 1
            }
        }
        Component.onCompleted: {
            const rig = specimen.rig
            rig.answer("GET", "/practice/scenarios", 200, JSON.stringify([
                { id: "a", title: "Pricing objection", description: "", user_defined: false }]))
            rig.answer("GET", "/practice/personalities", 200, "[]")
            rig.answer("GET", "/practice/voices", 200, "{}")
            rig.loadPractice()
            rig.answer("POST", "/practice/sessions", 200, JSON.stringify({
                session_id: "ps1", ws_token: "tok", voice_pipeline: "standard",
                scenario: { id: "a", title: "Pricing objection" } }))
            rig.practice.start()
        }
    }

    Column {
        id: content
        x: 24
        y: 32
        width: sheet.width - 48
        spacing: 34

        Section {
            title: "Practice call, by the buyer's turn"
            Live { name: "listening"; rig: listening; script: [sheet.status("listening")] }
            Live { name: "processing"; rig: processing; script: [sheet.status("listening"), sheet.status("processing")] }
            Live { name: "speaking"; rig: speaking; script: [sheet.status("speaking")] }
            Live { name: "paused"; rig: paused; script: [sheet.status("listening"), sheet.status("paused")] }
        }
        Section {
            title: "Connecting; muted with lines and an error"
            Live { name: "connecting"; rig: connecting }
            Live {
                name: "muted, five lines, interim, error"
                rig: talking
                mute: true
                script: [
                    sheet.status("listening"),
                    sheet.line("Thanks for taking the call. I have ten minutes.", true, true),
                    sheet.line("Great, I'll keep it short.", false, true),
                    sheet.line("Honestly, the price you sent is well above what we budgeted for this year.", true, true),
                    sheet.line("I understand. Can I ask what you compared it with?", false, true),
                    sheet.line("Another vendor quoted us about half.", true, true),
                    sheet.status("listening"),
                    sheet.line("Was that quote for the same number of", false, false),
                    JSON.stringify({ type: "error", stage: "stt", message: "Transcription lagged for a moment.", recoverable: true })
                ]
            }
        }
        Section {
            title: "Ending and failed"
            Live { name: "ending"; rig: ending; script: [sheet.status("listening")]; end: true }
            Live { name: "failed"; rig: failed; script: [sheet.status("listening")]; drop: true }
        }
    }
}
