import QtQuick
import QtTest
import Cadro.Toolkit

// Press, hover and disabled states of the buttons; the menu row of a destructive action.
Item {
    id: root
    width: 400; height: 300

    DeskButton { id: primary; x: 10; y: 10; title: "Save" }
    DeskButton { id: secondary; x: 10; y: 60; title: "Cancel"; kind: DeskButton.Secondary }
    DeskButton { id: link; x: 10; y: 110; title: "Forgot password?"; kind: DeskButton.Link }
    DangerButton { id: danger; x: 200; y: 10; title: "Delete account" }
    PrimaryButton { id: big; x: 10; y: 160; width: 300; title: "Update now" }
    PanelMenuItem { id: renameItem; x: 10; y: 220; text: "Rename" }
    PanelMenuItem { id: deleteItem; x: 10; y: 250; text: "Delete…"; destructive: true }

    SignalSpy { id: primaryClicks; target: primary; signalName: "clicked" }
    SignalSpy { id: secondaryClicks; target: secondary; signalName: "clicked" }
    SignalSpy { id: linkClicks; target: link; signalName: "clicked" }
    SignalSpy { id: dangerClicks; target: danger; signalName: "clicked" }
    SignalSpy { id: bigClicks; target: big; signalName: "clicked" }

    function sameColor(a, b) {
        return Math.abs(a.r - b.r) < 0.01 && Math.abs(a.g - b.g) < 0.01 && Math.abs(a.b - b.b) < 0.01
            && Math.abs(a.a - b.a) < 0.01
    }

    TestCase {
        name: "Buttons"
        when: windowShown

        function init() {
            primary.enabled = true; secondary.enabled = true; link.enabled = true; danger.enabled = true
            big.available = true; big.loading = false
            mouseMove(root, root.width - 1, root.height - 1)
            for (const spy of [primaryClicks, secondaryClicks, linkClicks, dangerClicks, bigClicks])
                spy.clear()
        }

        function test_heightsComeFromTheMetrics() {
            compare(primary.height, 30)
            compare(link.height, 30)
            compare(danger.height, 30)
            compare(big.height, 56)
        }

        function test_pressShrinksAndSpringsBack() {
            mousePress(primary)
            tryCompare(primary, "scale", 0.96, 1000)
            verify(primary.pressBrightness < -0.039)
            mouseRelease(primary)
            tryVerify(() => Math.abs(primary.scale - 1) < 0.001, 1000)
            compare(primaryClicks.count, 1)
        }

        function test_primaryHoverFadesTheAccent() {
            mouseMove(primary)
            tryCompare(primary, "hoverAmount", 1, 1000)
            verify(sameColor(primary.fillColor, Theme.faded(Theme.accent, 0.88)))
            mouseMove(root, root.width - 1, root.height - 1)
            tryCompare(primary, "hoverAmount", 0, 1000)
            verify(sameColor(primary.fillColor, Theme.accent))
        }

        function test_disabledPrimaryIgnoresHoverAndClicks() {
            primary.enabled = false
            tryVerify(() => sameColor(primary.fillColor, Theme.hoverFill), 1000)
            mouseMove(primary)
            tryCompare(primary, "hovering", true)
            wait(200)
            verify(sameColor(primary.fillColor, Theme.hoverFill))
            verify(sameColor(primary.textColor, Theme.faintInk))
            mouseClick(primary)
            compare(primaryClicks.count, 0)
        }

        function test_disabledSecondaryStillHoversButDoesNothing() {
            secondary.enabled = false
            verify(sameColor(secondary.fillColor, Theme.fill))
            mouseMove(secondary)
            tryVerify(() => sameColor(secondary.fillColor, Theme.hoverFill), 1000)
            mouseClick(secondary)
            compare(secondaryClicks.count, 0)
        }

        // Disabled, every kind's text fades to faint ink, so it never reads as pressable.
        function test_disabledTextFadesForEveryKind_data() {
            return [{ tag: "primary", button: primary }, { tag: "secondary", button: secondary },
                    { tag: "link", button: link }]
        }
        function test_disabledTextFadesForEveryKind(data) {
            verify(!sameColor(data.button.textColor, Theme.faintInk))
            data.button.enabled = false
            tryVerify(() => sameColor(data.button.textColor, Theme.faintInk), 1000)
        }

        function test_aDestructiveMenuItemReadsInTheDangerColour() {
            const label = item => item.contentItem.children[0]
            verify(sameColor(label(deleteItem).color, Theme.danger))
            verify(sameColor(label(renameItem).color, Theme.secondaryInk))
        }

        function test_linkIsClickableAcrossItsWholeHeight() {
            compare(link.width, link.contentItem.implicitWidth)
            mouseClick(link, link.width / 2, 1)
            mouseClick(link, link.width / 2, link.height - 1)
            compare(linkClicks.count, 2)
        }

        function test_dangerHoverOnlyWhenEnabled() {
            mouseMove(danger)
            tryCompare(danger, "hoverAmount", 1, 1000)
            mouseMove(root, root.width - 1, root.height - 1)
            danger.enabled = false
            mouseMove(danger)
            wait(200)
            compare(danger.hoverAmount, 0)
            mouseClick(danger)
            compare(dangerClicks.count, 0)
        }

        function test_primaryButtonRefusesPressesWhileLoading() {
            big.loading = true
            mouseClick(big)
            compare(bigClicks.count, 0)
            compare(big.taps, 0)
            big.loading = false
            mouseClick(big)
            mouseClick(big)
            compare(bigClicks.count, 2)
            compare(big.taps, 2)
        }
    }
}
