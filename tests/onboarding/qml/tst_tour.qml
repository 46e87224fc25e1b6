import QtQuick
import QtTest
import Cadro.Toolkit
import Cadro.Onboarding
import Cadro.TestRig

// The feature tour's pages on their own, over the onboarding model of a signed-out
// desktop of the rig (whose manual clock runs the suggestion card's cycle): the
// illustrations of pages 0 to 3 and the revenue uplift of page 4 with its reveal.
Item {
    id: stage
    width: 1000
    height: 800

    Component {
        id: tourComponent
        TourStep { x: 20; y: 20; width: 900 }
    }

    DesktopRig { id: rig; state: DesktopRig.SignedOut }

    TestCase {
        name: "FeatureTour"
        when: windowShown && rig.staged

        readonly property OnboardingModel model: rig.desktop.onboardingModel

        function init() {
            rig.advance(1000)
            model.setCallsPerMonth(15)
            model.setCloseRate(20)
            model.setDealValue(5000)
            model.setCurrencyCode("USD")
            stage.Theme.reduceMotion = false
        }

        function tourAt(page) {
            const tour = createTemporaryObject(tourComponent, stage, { model: model, page: page })
            verify(tour)
            waitForRendering(tour)
            return tour
        }

        function test_theCardComesAfterHalfASecondAndLeavesAfterThree() {
            const tour = tourAt(0)
            const card = findChild(tour, "guidanceCard")
            const preview = findChild(tour, "guidancePreview")
            compare(preview.showCard, false)
            compare(card.opacity, 0)
            rig.advance(499)
            compare(preview.showCard, false)
            rig.advance(1)
            verify(preview.showCard)
            tryCompare(card, "opacity", 1, 2000)
            rig.advance(3000)
            compare(preview.showCard, false)
            tryCompare(card, "opacity", 0, 2000)
            rig.advance(1700 + 500)
            verify(preview.showCard)
        }

        function test_aHiddenPageStopsTheCycleAndStartsAfreshWhenShown() {
            const tour = tourAt(0)
            const preview = findChild(tour, "guidancePreview")
            rig.advance(600)
            verify(preview.showCard)
            tour.visible = false
            compare(preview.showCard, false)
            rig.advance(20000)
            compare(preview.showCard, false)
            tour.visible = true
            rig.advance(499)
            compare(preview.showCard, false)
            rig.advance(1)
            verify(preview.showCard)
        }

        function test_reduceMotionShowsTheCardFromTheStartAndKeepsIt() {
            stage.Theme.reduceMotion = true
            const tour = tourAt(0)
            const card = findChild(tour, "guidanceCard")
            verify(findChild(tour, "guidancePreview").showCard)
            compare(card.opacity, 1, "shown without an animation")
            rig.advance(10000)
            compare(card.opacity, 1)
        }

        function test_illustrationsPerPage_data() {
            return [
                { tag: "page 0", page: 0, guidance: true, summary: false, picture: "" },
                { tag: "page 1", page: 1, guidance: false, summary: true, picture: "" },
                { tag: "page 2", page: 2, guidance: false, summary: false, picture: ImageResource.tourDeepAnalysis },
                { tag: "page 3", page: 3, guidance: false, summary: false, picture: ImageResource.tourPracticeAI },
            ]
        }
        function test_illustrationsPerPage(data) {
            const tour = tourAt(data.page)
            compare(findChild(tour, "guidancePreview").visible, data.guidance)
            compare(findChild(tour, "summaryPreview").visible, data.summary)
            const picture = findChild(tour, "tourPicture")
            compare(picture.visible, data.picture !== "")
            if (data.picture !== "") {
                compare(picture.source, data.picture)
                verify(picture.valid)
            }
        }

        function test_theMockUpsChipsAndSectionTitles() {
            const first = tourAt(0)
            const plain = findChild(findChild(first, "guidancePreview"), "suggestionsChip")
            compare(plain.text, "3")
            const second = tourAt(1)
            const summary = findChild(second, "summaryPreview")
            const lit = findChild(summary, "suggestionsChip")
            compare(lit.text, "7")
            verify(!Qt.colorEqual(lit.color, plain.color), "the summary's count is drawn inverted")
            const titles = []
            for (const child of findChildren(summary, "sectionTitle"))
                titles.push(child.text)
            compare(titles, ["KEY POINTS", "DECISIONS", "NEXT STEPS"])
        }

        function findChildren(item, name) {
            let found = []
            if (item.objectName === name)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                found = found.concat(findChildren(item.children[i], name))
            return found
        }

        function test_theUpliftRevealsItsFigures_data() {
            return [
                { tag: "defaults", deal: 5000, rate: 20, yearly: 162000, monthly: 13500, without: 15000, withValue: 28500 },
                { tag: "close rate 90", deal: 5000, rate: 90, yearly: 90000, monthly: 7500, without: 67500, withValue: 75000 },
                { tag: "the largest deal", deal: 1000000000, rate: 20, yearly: 32400000000, monthly: 2700000000,
                  without: 3000000000, withValue: 5700000000 },
            ]
        }
        function test_theUpliftRevealsItsFigures(data) {
            model.setDealValue(data.deal)
            model.setCloseRate(data.rate)
            const tour = tourAt(4)
            verify(!findChild(tour, "tourCounter").visible, "no text column of the tour's own")
            const yearly = findChild(tour, "roiYearly")
            const withBar = findChild(findChild(tour, "withBar"), "bar")
            const withoutBar = findChild(findChild(tour, "withoutBar"), "bar")
            // How much of a bar shows: it rises from the foot of a slot of its full height.
            const shown = bar => bar.parent.height - bar.y
            // The reveal repaints: the card keeps its size, so no frame lays the page out.
            const card = findChild(tour, "roiBars")
            const cardHeight = card.height
            // Where the reveal starts is not checked here: it runs on the animation clock, and
            // on a loaded machine its first delay may be over before the page is looked at.
            compare(findChild(tour, "roiCounter").text, "5 OF 5")
            verify(findChild(tour, "roiMonthly").text.indexOf(OnboardingCopy.money("USD", data.monthly)) >= 0)
            tryCompare(yearly, "text", OnboardingCopy.money("USD", data.yearly), 3000)
            tryVerify(() => shown(withBar) === OnboardingFigures.upliftBarPeak, 3000, "the boosted bar at its peak")
            compare(shown(withoutBar), OnboardingFigures.upliftBarBase)
            compare(card.height, cardHeight, "the card's height through the reveal")
            verify(yearly.contentWidth <= yearly.width + 0.5, "one line, shrunk to fit: " + yearly.contentWidth)
            compare(yearly.lineCount, 1)
            compare(findChild(tour, "tourButton").title, "Finish setup")
        }

        // A cell whose implicit width follows the width it was given makes every change of
        // width lay the page out again after it was laid out, and Qt Quick Layouts then warn
        // of a polish loop: that warning is what fails this test (as any warning fails a
        // test here); the checks below only say at which width it came.
        function test_eachPageSettlesInOneLayoutPass_data() {
            return [0, 1, 2, 3, 4].map(page => ({ tag: "page " + page, page: page }))
        }
        function test_eachPageSettlesInOneLayoutPass(data) {
            const tour = tourAt(data.page)
            const yearly = findChild(tour, "roiYearly")
            if (yearly) {
                // Once the reveal is over: until then each new figure lays its column out.
                const figure = OnboardingFigures.uplift(model.answers).yearlyExtra
                tryCompare(yearly, "text", OnboardingCopy.money("USD", figure), 3000)
            }
            for (const width of [700, 900, 760, 820]) {
                tour.width = width
                verify(waitForItemPolished(tour), "laid out at " + width)
                verify(!isPolishScheduled(tour), "laid out again at " + width)
                const uplift = findChild(tour, "tourUplift")
                if (uplift)
                    verify(!isPolishScheduled(uplift), "the uplift laid out again at " + width)
            }
        }
    }
}
