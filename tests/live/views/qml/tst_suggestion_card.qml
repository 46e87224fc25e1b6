import QtQuick
import QtTest
import Cadro.Live
import Cadro.TestRig

// The suggestion card: the drop card's countdown on the live clock, paused while the
// pointer rests on it; the pin and close buttons of each style.
Item {
    id: stage
    width: 600
    height: 400

    DesktopRig { id: rig; state: DesktopRig.SignedIn }

    Component {
        id: cardComponent
        SuggestionCard {
            x: 20
            y: 20
            controller: rig.live
            signal: rig.sample("a", false, "Ask about the budget", "", "They hesitated at the price", 61500)
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "SuggestionCard"
        when: windowShown

        function makeCard(style) {
            const card = createTemporaryObject(cardComponent, stage, { style: style })
            verify(card)
            return card
        }
        function spy(card, name) {
            return createTemporaryObject(spyComponent, stage, { target: card, signalName: name })
        }
        function ticks(n) {
            for (let i = 0; i < n; ++i)
                rig.advance(50)
        }

        function test_dropClosesAfterEightUnhoveredSeconds() {
            mouseMove(stage, 590, 390)
            const card = makeCard(SuggestionCard.Drop)
            const closed = spy(card, "closeRequested")
            ticks(160)
            compare(closed.count, 0)
            ticks(1)
            compare(closed.count, 1)
        }

        function test_hoverPausesTheCountdown() {
            mouseMove(stage, 590, 390)
            const card = makeCard(SuggestionCard.Drop)
            const closed = spy(card, "closeRequested")
            ticks(40)
            const before = card.remaining
            mouseMove(card, 40, 20)
            ticks(60)
            compare(card.remaining, before)
            mouseMove(stage, 590, 390)
            ticks(120)
            compare(closed.count, 0)
            ticks(1)
            compare(closed.count, 1)
        }

        function test_dockedAndRowCardsNeverCloseThemselves() {
            mouseMove(stage, 590, 390)
            const docked = makeCard(SuggestionCard.Docked)
            const row = makeCard(SuggestionCard.Row)
            const dockedClosed = spy(docked, "closeRequested")
            const rowClosed = spy(row, "closeRequested")
            ticks(200)
            compare(dockedClosed.count + rowClosed.count, 0)
            verify(!findChild(docked, "countdownBar").visible)
        }

        function test_buttons_data() {
            return [
                { tag: "drop", style: SuggestionCard.Drop, closes: true, closeTip: "Dismiss" },
                { tag: "docked", style: SuggestionCard.Docked, closes: true, closeTip: "Unpin" },
                { tag: "row", style: SuggestionCard.Row, closes: false, closeTip: "" },
            ]
        }
        function test_buttons(data) {
            const card = makeCard(data.style)
            const pinned = spy(card, "pinRequested")
            const closed = spy(card, "closeRequested")
            mouseClick(findChild(card, "pinButton"))
            compare(pinned.count, 1)
            compare(closed.count, 0)
            const close = findChild(card, "closeButton")
            compare(close.visible, data.closes)
            if (data.closes) {
                compare(close.help, data.closeTip)
                mouseClick(close)
                compare(closed.count, 1)
            }
            compare(findChild(card, "pinButton").help, "Pin")
            card.pinned = true
            compare(findChild(card, "pinButton").help, "Unpin")
        }

        function test_textsPerVariant() {
            const card = makeCard(SuggestionCard.Drop)
            compare(findChild(card, "body").text, "Ask about the budget")
            compare(findChild(card, "context").text, "They hesitated at the price")
            card.signal = rig.sample("b", true, "Ask", "Would Tuesday work?", "ignored", 0)
            compare(findChild(card, "body").text, "\u201CWould Tuesday work?\u201D")
            verify(!findChild(card, "context").visible)
            compare(card.width, 420)
        }
    }
}
