#include "Cadro/platform/OverlayGeometry.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace cadro::platform;

namespace {

// A laptop screen with a 25-high top bar, and a larger screen to its right with none.
const ScreenArea laptop{QRectF(0, 0, 1280, 800), QRectF(0, 25, 1280, 775)};
const ScreenArea wide{QRectF(1280, 0, 1920, 1080), QRectF(1280, 0, 1920, 1080)};
const QList<ScreenArea> both{laptop, wide};

} // namespace

TEST(OverlayPlacement, CentresOnTheFreeAreaWithTheContentOnTheRestingLine)
{
    struct Case {
        const char *name;
        std::optional<QRectF> available;
        QRectF frame;
    };
    // On the laptop x is (1280 - 960) / 2 = 160. The content starts 18 below the window's top, so
    // the top is 25 + 6 - 18 = 13.
    const Case cases[] = {
        {"laptop", laptop.available, QRectF(160, 13, 960, 787)},
        {"second screen", wide.available, QRectF(1760, -12, 960, 1092)},
        {"no screen keeps the initial rectangle", std::nullopt, QRectF(0, 0, 960, 760)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF frame = overlay::placement(c.available);
        EXPECT_EQ(frame, c.frame);
        if (c.available) {
            EXPECT_EQ(frame.top() + overlay::defaultContentTop, c.available->top() + overlay::restingInset);
            // The 12 is 18 - 6, the part of the window above the free area; the bottom edges still
            // meet: 13 + 787 = 800 on the laptop.
            EXPECT_EQ(frame.height(), c.available->height() + 12);
        }
    }
}

TEST(OverlayDrag, FollowsThePointerAndPinsTheTopAtTheRestingLineOfTheScreenUnderIt)
{
    struct Case {
        const char *name;
        QPointF pointer;
        QPointF translation;
        std::optional<ScreenArea> own;
        std::optional<qreal> contentTop;
        QPointF expected;
    };
    const QPointF origin(160, 100);
    // The highest allowed top is the free area's top + 6 - content top. A content top of 100 gives
    // 25 + 6 - 100 = -69, so the dragged top of 100 - 160 = -60 stands, while the default of 18
    // pins it at 13.
    const Case cases[] = {
        {"down and right, unlimited", {500, 400}, {30, 200}, laptop, {}, {190, 300}},
        {"above the line: pinned", {500, 300}, {-40, -200}, laptop, {}, {120, 13}},
        {"a lower content top lets the window go higher", {500, 300}, {0, -160}, laptop, 100.0, {160, -60}},
        {"a content top of none reads as 18", {500, 300}, {0, -160}, laptop, 18.0, {160, 13}},
        {"onto the second screen: its line counts", {1500, 10}, {1340, -200}, laptop, {}, {1500, -12}},
        {"pointer off every screen: the window's own screen", {-50, -50}, {-100, -200}, laptop, {}, {60, 13}},
        {"no screen at all: not limited", {-50, -50}, {0, -200}, std::nullopt, {}, {160, -100}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OverlayDrag drag;
        const QList<ScreenArea> screens = c.own ? both : QList<ScreenArea>{};
        EXPECT_EQ(drag.changed(c.pointer, c.translation, origin, screens, c.own, c.contentTop), c.expected);
    }
}

TEST(OverlayDrag, KeepsWhereTheGestureBeganUntilItEnds)
{
    OverlayDrag drag;
    // The first change fixes the start: pointer minus translation, (490, 390), belongs to origin
    // (160, 100). The next pointer, (520, 450), is (30, 60) away from it, hence (190, 160).
    EXPECT_EQ(drag.changed({500, 400}, {10, 10}, {160, 100}, both, laptop, {}), QPointF(170, 110));
    EXPECT_TRUE(drag.isActive());
    // Later changes move from the remembered start: the window's current origin and the
    // translation no longer count.
    EXPECT_EQ(drag.changed({520, 450}, {0, 0}, {170, 110}, both, laptop, {}), QPointF(190, 160));
    drag.ended();
    EXPECT_FALSE(drag.isActive());
    EXPECT_EQ(drag.changed({520, 450}, {0, 0}, {190, 160}, both, laptop, {}), QPointF(190, 160));
}

TEST(OverlaySettle, MovesDownOnlyWhenTheContentTopIsMoreThanHalfAPointAboveTheLine)
{
    struct Case {
        const char *name;
        qreal top;
        std::optional<qreal> contentTop;
        // Empty when the window stays. A content top of 8 in a window at 13 is at 21, 10 above the
        // line at 31, so the target is 23.
        std::optional<qreal> target;
    };
    // The laptop's line for the default content top puts the window's top at 13.
    const Case cases[] = {
        {"on the line", 13, {}, {}},
        {"0.5 above stays", 12.5, {}, {}},
        {"0.6 above settles by 0.6", 12.4, {}, 13},
        {"below the line stays", 40, {}, {}},
        {"content top of none reads as 18", 12.4, 18.0, 13},
        {"content grown upwards", 13, 8.0, 23},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OverlaySettle settle;
        const auto target = settle.request(QRectF(160, c.top, 960, 787), c.contentTop, both, laptop, laptop);
        ASSERT_EQ(target.has_value(), c.target.has_value());
        if (target) {
            EXPECT_DOUBLE_EQ(*target, *c.target);
        }
        EXPECT_EQ(settle.settlingTo(), target);
    }
}

TEST(OverlaySettle, FindsTheScreenByTheContentTopThenTheWindowThenThePrimary)
{
    const QRectF offScreen(5000, -400, 960, 787);
    struct Case {
        const char *name;
        QRectF frame;
        std::optional<ScreenArea> own;
        std::optional<ScreenArea> primary;
        std::optional<qreal> target;
    };
    // In the first case the window's top, -15, is above the second screen, but its content top,
    // -15 + 18 = 3, is on it, and that screen wins over the window's own.
    const Case cases[] = {
        {"content top on the second screen", QRectF(1760, -15, 960, 1092), laptop, laptop, -12},
        {"off screen: the window's own", offScreen, wide, laptop, -12},
        {"off screen, no own: the primary", offScreen, {}, laptop, 13},
        {"no screen at all", offScreen, {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OverlaySettle settle;
        EXPECT_EQ(settle.request(c.frame, {}, both, c.own, c.primary), c.target);
    }
}

TEST(OverlaySettle, ARunningAnimationToNearlyTheSamePlaceIsNotRestarted)
{
    OverlaySettle settle;
    const QRectF frame(160, 0, 960, 787);
    // Targets are 31 - content top: 13 by default, 12.1 for 18.9, 14.5 for 16.5. An empty answer
    // below means that the running move goes on, not that the window is in place.
    ASSERT_EQ(settle.request(frame, {}, both, laptop, laptop), 13);
    // The content top moved by 0.9: the running move is close enough.
    EXPECT_EQ(settle.request(frame, 18.9, both, laptop, laptop), std::nullopt);
    EXPECT_EQ(settle.settlingTo(), 13);
    // By 1.5 it is a new place.
    EXPECT_EQ(settle.request(frame, 16.5, both, laptop, laptop), 14.5);
    // Forgets the target, so the same request is answered again.
    settle.finished();
    EXPECT_EQ(settle.settlingTo(), std::nullopt);
    EXPECT_EQ(settle.request(frame, 16.5, both, laptop, laptop), 14.5);
}

TEST(OverlaySettle, AnimationEasesFromStartToTargetInItsDuration)
{
    EXPECT_EQ(overlay::settleTopAt(0, 20, 0ms), 0);
    EXPECT_EQ(overlay::settleTopAt(0, 20, 350ms), 20);
    EXPECT_EQ(overlay::settleTopAt(0, 20, 2s), 20);
    qreal previous = 0;
    for (auto t = 25ms; t < 350ms; t += 25ms) {
        const qreal top = overlay::settleTopAt(0, 20, t);
        EXPECT_GT(top, previous) << t.count();
        EXPECT_LT(top, 20) << t.count();
        previous = top;
    }
    // Eased: quick at first, slow at the end.
    EXPECT_GT(overlay::settleTopAt(0, 20, 175ms), 14);
    // A tenth of the duration covers less than a tenth of the way: the curve starts slower than
    // linear, yet is past 70 percent at half time.
    EXPECT_LT(overlay::settleTopAt(0, 20, 35ms), 2);
}
