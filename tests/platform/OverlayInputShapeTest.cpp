/*
 * Checks which parts of an overlay window take mouse clicks, first as rectangle arithmetic, then
 * with two stacked windows and real clicks on an X server, and last that a compositor is noticed
 * when it starts and exits. The X11 tests share a fixture that skips them when Qt does not run on
 * xcb. They also need xdotool and xcompmgr, and poll with waitUntil because the effects arrive
 * asynchronously.
 */
#include "Cadro/platform/CompositorProbe.h"
#include "Cadro/platform/OverlayInputShape.h"
#include "Cadro/platform/X11Connection.h"
#include "tests/support/Wait.h"

#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using cadro::platform::OverlayInputShape;
using cadro::test::waitUntil;

namespace {

// A window that remembers where it was last pressed.
class ClickTarget : public QWindow {
public:
    std::optional<QPoint> pressedAt;

protected:
    void mousePressEvent(QMouseEvent *event) override { pressedAt = event->position().toPoint(); }
};

class X11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!cadro::platform::X11Connection::current())
            GTEST_SKIP() << "needs the xcb platform (QT_QPA_PLATFORM=xcb and an X server)";
    }
};

} // namespace

TEST(OverlayInputShapeRectangles, GrowEachRegionByTheMarginInWholePixels)
{
    struct Case {
        const char *name;
        QList<QRectF> regions;
        qreal ratio;
        QList<QRect> expected;
    };
    // The margin is 4 on each side, added before scaling: at ratio 2 the left edge is (10 - 4) * 2
    // = 12. Edges round outwards: the bottom, 20.25 + 40 + 4 = 64.25, becomes 65, and 65 - 16
    // gives the height 49.
    const Case cases[] = {
        {"none", {}, 1, {}},
        {"whole points", {QRectF(10, 20, 100, 40)}, 1, {QRect(6, 16, 108, 48)}},
        {"fractions widen outwards", {QRectF(10.5, 20.25, 99.5, 40)}, 1, {QRect(6, 16, 108, 49)}},
        {"scaled after growing", {QRectF(10, 20, 100, 40)}, 2, {QRect(12, 32, 216, 96)}},
        {"several, in order", {QRectF(0, 0, 10, 10), QRectF(100, 0, 10, 10)}, 1,
         {QRect(-4, -4, 18, 18), QRect(96, -4, 18, 18)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OverlayInputShape::rectangles(c.regions, c.ratio), c.expected);
    }
}

TEST_F(X11Test, ClicksReachTheOverlayOnlyNearItsHitRegionsAndFallThroughElsewhere)
{
    ClickTarget below, overlay;
    below.setFlags(Qt::FramelessWindowHint);
    below.setGeometry(0, 0, 800, 600);
    below.show();
    // Waiting here gets the lower window on screen before the overlay is shown, so that the
    // overlay is stacked above it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&below));
    overlay.setFlags(Qt::FramelessWindowHint);
    overlay.setGeometry(100, 100, 400, 300);
    overlay.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&overlay));

    OverlayInputShape shape;
    const QList<QRectF> bar{QRectF(50, 50, 100, 40)};
    ASSERT_TRUE(shape.apply(overlay, bar));
    // The same regions again are no change, which apply() reports as false.
    EXPECT_FALSE(shape.apply(overlay, bar));

    // Where a click at a point of the overlay (its own coordinates) lands.
    auto clickAt = [&](QPoint local) -> ClickTarget * {
        below.pressedAt.reset();
        overlay.pressedAt.reset();
        const QPoint global = local + QPoint(100, 100);
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(global.x()),
                                                      QString::number(global.y()), QStringLiteral("click"),
                                                      QStringLiteral("1")});
        // No press in time gives nullptr, which equals no expected target, so the case fails.
        if (!waitUntil([&] { return below.pressedAt || overlay.pressedAt; }))
            return nullptr;
        return overlay.pressedAt ? &overlay : &below;
    };
    struct Case {
        const char *name;
        QPoint point;
        ClickTarget *expected;
    };
    // The bar spans x 50 to 150 and y 50 to 90. With the margin it takes clicks from 46 up to, but
    // not including, 154 and 94: x = 47 hits and 45 misses, y = 92 hits and 94 misses.
    const Case cases[] = {
        {"inside", {100, 70}, &overlay},
        {"3 left of it", {47, 70}, &overlay},
        {"5 left of it", {45, 70}, &below},
        {"3 below it", {100, 92}, &overlay},
        {"5 below it", {100, 94}, &below},
        {"far away", {300, 250}, &below},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clickAt(c.point), c.expected);
    }

    // No regions: every click falls through.
    EXPECT_TRUE(shape.apply(overlay, {}));
    EXPECT_EQ(clickAt({100, 70}), &below);
}

TEST_F(X11Test, SeesACompositorComeAndGo)
{
    EXPECT_FALSE(cadro::platform::isCompositorRunning());
    QProcess compositor;
    compositor.start(QStringLiteral("xcompmgr"), {});
    ASSERT_TRUE(compositor.waitForStarted(5000));
    // A started process may not be acting as compositor yet, so its effect is polled for.
    EXPECT_TRUE(waitUntil([] { return cadro::platform::isCompositorRunning(); }));
    compositor.terminate();
    ASSERT_TRUE(compositor.waitForFinished(5000));
    EXPECT_TRUE(waitUntil([] { return !cadro::platform::isCompositorRunning(); }));
}
