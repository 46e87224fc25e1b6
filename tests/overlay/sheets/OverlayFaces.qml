import QtQuick
import Cadro.Toolkit
import Cadro.Shell
import Cadro.Overlay
import Cadro.Onboarding
import Cadro.TestRig
import "../../toolkit/gallery"

// The overlay root in each of its faces, at the overlay window's width, over staged
// desktop controllers: the bar introducing itself with its coach mark, a live meeting
// with the live panel expanded, the main panel under the bar while the suggestion
// opacity is previewed, and onboarding under the panel header.
Item {
    id: sheet
    width: 1008
    height: content.implicitHeight + 48

    DesktopRig { id: hint; state: DesktopRig.SignedIn }
    DesktopRig { id: expanded; state: DesktopRig.LiveMeeting }
    DesktopRig { id: unconfirmed; state: DesktopRig.SignedIn; emailConfirmed: false }
    DesktopRig { id: hintLater; state: DesktopRig.SignedOut; onboardingStep: OnboardingStep.Challenges }

    component Face: Specimen {
        id: face
        property DesktopRig rig
        property real faceHeight: 420
        // Puts the staged controller in the face shown.
        property var prepare: function (desktop) {}
        cellWidth: 960
        Item {
            width: 960
            height: face.faceHeight
            clip: true
            DesktopOverlayView {
                anchors.fill: parent
                desktop: face.rig.desktop
                overlay: null
            }
            Component.onCompleted: face.prepare(face.rig.desktop)
        }
    }

    Column {
        id: content
        x: 24
        y: 32
        width: sheet.width - 48
        spacing: 34

        Section {
            title: "Bar"
            Face {
                name: "coach mark under the bar"
                rig: hint
                faceHeight: 240
                prepare: function (desktop) { desktop.barHint = Desktop.Start }
            }
            Face {
                name: "live panel expanded"
                rig: expanded
                faceHeight: 560
                prepare: function (desktop) { desktop.live.expanded = true }
            }
        }

        Section {
            title: "Panels"
            Face {
                name: "main panel, suggestion opacity previewed"
                rig: unconfirmed
                faceHeight: 660
                prepare: function (desktop) {
                    desktop.panelContent = Desktop.App
                    desktop.mode = Desktop.Panel
                    desktop.suggestionOpacity = 0.5
                    desktop.opacityRowFrame = Qt.rect(330, 400, 300, 30)
                    desktop.previewsSuggestionOpacity = true
                }
            }
            Face {
                name: "onboarding under the panel header"
                rig: hintLater
                faceHeight: 760
                prepare: function (desktop) {
                    desktop.barHint = Desktop.FinishLater
                    desktop.panelContent = Desktop.Onboarding
                    desktop.mode = Desktop.Panel
                }
            }
        }
    }
}
