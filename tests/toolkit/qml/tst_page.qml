import QtQuick
import QtTest
import Cadro.Toolkit

// The page frame's height rules and scroll indicators.
Item {
    id: root
    width: 1300; height: 900

    AppPage { id: shortPage; width: 400; PanelText { text: "One short line" } }
    AppPage { id: tallPage; x: 420; width: 400; Item { implicitHeight: 760 } }
    AppPage { id: uncapped; x: 840; width: 400; PanelMetrics.capsPageHeight: false; Item { implicitHeight: 760 } }

    TestCase {
        name: "AppPage"
        when: windowShown

        function test_heights_data() {
            return [
                { tag: "a short page is still 120 high", page: shortPage, area: 120, overflows: false },
                { tag: "a tall page is capped at 500", page: tallPage, area: 500, overflows: true },
                { tag: "without the cap it grows", page: uncapped, area: 800, overflows: true },
            ]
        }

        function test_heights(data) {
            tryCompare(data.page, "scrollAreaHeight", data.area)
            compare(data.page.overflows, data.overflows)
            compare(data.page.height, data.area + PanelMetrics.footerHeight)
        }
    }
}
