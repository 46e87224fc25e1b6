import QtQuick
import QtTest
import Cadro.Toolkit
import Cadro.Onboarding
import Cadro.TestRig

// The permissions step over a backend with set answers: the system-audio row waiting for
// the microphone, each row's trailing control by status and while a request runs, the
// settings button leaving the row as it is, and both footer buttons moving on.
Item {
    id: stage
    width: 800
    height: 700

    Component {
        id: backendComponent
        ScriptedPermissionBackend {}
    }
    Component {
        id: stepComponent
        PermissionsStep { width: 560 }
    }

    DesktopRig { id: rig; state: DesktopRig.SignedOut; onboardingStep: OnboardingStep.Notifications }

    TestCase {
        name: "PermissionsStep"
        when: windowShown && rig.staged

        readonly property OnboardingModel model: rig.desktop.onboardingModel

        // A step change settles on the rig's manual clock: let it, so no wait is left over.
        function cleanup() { rig.advance(1000) }

        function stepOver(answers) {
            const backend = createTemporaryObject(backendComponent, stage, answers)
            const step = createTemporaryObject(stepComponent, stage, { model: model, backend: backend })
            verify(step)
            return { backend: backend, step: step }
        }
        function row(step, index) { return findChild(step, "permissionRow" + index) }
        function trailing(step, index) {
            const r = row(step, index)
            const names = ["permissionProgress", "permissionAllow", "permissionOpenSettings", "permissionDone"]
            // The confirmation counts from the moment it starts to fade in.
            return names.filter(name => name === "permissionDone" ? findChild(r, name).shown : findChild(r, name).visible)
        }
        function doneText(step, index) { return findChild(row(step, index), "permissionDoneLabel").text }

        function test_rowsBeforeTheFirstAnswer() {
            const t = stepOver({ holdsChecks: true })
            // Every row offers its request until the first refresh has finished.
            for (let i = 0; i < 3; ++i)
                compare(trailing(t.step, i), ["permissionAllow"], "row " + i)
            compare(findChild(row(t.step, 1), "permissionAllow").enabled, false)
            tryCompare(row(t.step, 1), "opacity", 0.55)
            t.backend.release()
        }

        function test_systemAudioWaitsForTheMicrophone_data() {
            return [
                { tag: "no microphone", microphoneFound: false, asked: false, dimmed: true, enabled: false,
                  audio: ["permissionAllow"] },
                { tag: "microphone found", microphoneFound: true, asked: false, dimmed: false, enabled: true,
                  audio: ["permissionAllow"] },
                { tag: "asked, no microphone", microphoneFound: false, asked: true, dimmed: false,
                  audio: ["permissionDone"] },
            ]
        }
        function test_systemAudioWaitsForTheMicrophone(data) {
            const t = stepOver({ microphoneFound: data.microphoneFound, asked: data.asked })
            tryCompare(t.step.permissions, "microphone",
                       data.microphoneFound ? PermissionStatus.Granted : PermissionStatus.Denied)
            tryCompare(row(t.step, 1), "opacity", data.dimmed ? 0.55 : 1)
            compare(trailing(t.step, 1), data.audio)
            if (data.enabled !== undefined)
                compare(findChild(row(t.step, 1), "permissionAllow").enabled, data.enabled)
            if (data.asked)
                compare(doneText(t.step, 1), OnboardingCopy.text("permissionAsked"))
            compare(trailing(t.step, 0), data.microphoneFound ? ["permissionDone"] : ["permissionOpenSettings"])
        }

        function test_aRequestShowsProgressOnItsRowOnly() {
            const t = stepOver({ notificationServiceFound: false })
            tryCompare(t.step.permissions, "microphone", PermissionStatus.Granted)
            tryVerify(() => trailing(t.step, 2).length === 1 && trailing(t.step, 2)[0] === "permissionAllow")

            t.backend.holdsChecks = true
            mouseClick(findChild(row(t.step, 1), "permissionAllow"))
            tryVerify(() => t.backend.held() === 1)
            compare(trailing(t.step, 1), ["permissionProgress"])
            compare(trailing(t.step, 0), ["permissionDone"])
            compare(trailing(t.step, 2), ["permissionAllow"])

            t.backend.holdsChecks = false
            t.backend.release()
            tryCompare(t.step.permissions, "busy", -1)
            tryVerify(() => trailing(t.step, 1).length === 1 && trailing(t.step, 1)[0] === "permissionDone")
            // The capture started: the row says it is ready, not merely checked.
            compare(doneText(t.step, 1), OnboardingCopy.text("permissionAllowed"))
            compare(doneText(t.step, 0), OnboardingCopy.text("permissionAllowed"))
            compare(t.backend.probeCount(), 1)
        }

        function test_theSettingsButtonLeavesTheRowAsItIs() {
            const t = stepOver({ microphoneFound: false })
            tryCompare(t.step.permissions, "microphone", PermissionStatus.Denied)
            mouseClick(findChild(row(t.step, 0), "permissionOpenSettings"))
            compare(t.backend.openedCount(PermissionKind.Microphone), 1)
            compare(t.step.permissions.microphone, PermissionStatus.Denied)
            compare(trailing(t.step, 0), ["permissionOpenSettings"])
        }

        // What a row says went wrong, and a settings button only where there are settings.
        function test_aRefusedRowSaysWhyAndOffersWhatCanHelp_data() {
            return [
                { tag: "no microphone", answers: { microphoneFound: false }, row: 0, settings: true,
                  status: "microphone", key: "permissionMicMissing" },
                { tag: "no microphone, no settings", answers: { microphoneFound: false, settingsFound: false },
                  row: 0, settings: false, status: "microphone", key: "permissionMicMissing" },
                { tag: "capture failed", answers: { probeStarts: false }, row: 1, probe: true, settings: true,
                  status: "systemAudio", key: "permissionAudioFailed" },
                { tag: "capture failed, no settings", answers: { probeStarts: false, settingsFound: false }, row: 1,
                  probe: true, settings: false, status: "systemAudio", key: "permissionAudioFailed" },
            ]
        }
        function test_aRefusedRowSaysWhyAndOffersWhatCanHelp(data) {
            const t = stepOver(data.answers)
            tryVerify(() => t.step.permissions.busy === -1 && t.step.permissions.notifications !== PermissionStatus.NotDetermined)
            if (data.probe)
                mouseClick(findChild(row(t.step, 1), "permissionAllow"))
            tryCompare(t.step.permissions, data.status, PermissionStatus.Denied)
            tryCompare(t.step.permissions, "busy", -1)
            compare(findChild(row(t.step, data.row), "permissionBody").text, OnboardingCopy.text(data.key))
            compare(trailing(t.step, data.row), [data.settings ? "permissionOpenSettings" : "permissionAllow"])
        }

        // A microphone plugged in while the page shows appears on the next check of the clock.
        function test_aMicrophoneThatAppearsShowsWithoutAPress() {
            const t = stepOver({ microphoneFound: false })
            tryCompare(t.step.permissions, "microphone", PermissionStatus.Denied)
            t.backend.microphoneFound = true
            rig.advance(2000)
            tryCompare(t.step.permissions, "microphone", PermissionStatus.Granted)
            compare(findChild(row(t.step, 0), "permissionBody").text, OnboardingCopy.text("permissionMicBody"))
            tryVerify(() => trailing(t.step, 0).length === 1 && trailing(t.step, 0)[0] === "permissionDone")
        }

        function test_bothFooterButtonsMoveOn_data() {
            return [{ tag: "not now", button: "permissionsNotNow" }, { tag: "continue", button: "permissionsContinue" }]
        }
        function test_bothFooterButtonsMoveOn(data) {
            rig.advance(1000)
            model.step = OnboardingStep.Notifications
            rig.advance(1000)
            const t = stepOver({})
            mouseClick(findChild(t.step, data.button))
            compare(model.step, OnboardingStep.Personalizing)
        }
    }
}
