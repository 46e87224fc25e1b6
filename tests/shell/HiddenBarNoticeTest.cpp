// The hidden-bar notice: where it goes, what it says, and its fade and dismissal on the
// manual clock, as a real QML window offscreen.
#include "Cadro/shell/HiddenBarNotice.h"
#include "Cadro/shell/NoticePlacement.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/Wait.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace cadro;
using namespace cadro::shell;
using namespace std::chrono_literals;

namespace {

// A 1280 x 800 screen with a 24-high panel at the top, and a second one to its right
// with its panel at the bottom.
const NoticeScreen kLeft{QRect(0, 0, 1280, 800), QRect(0, 24, 1280, 776)};
// The available area ends at 1040 of 1080, which leaves 40 for the panel.
const NoticeScreen kRight{QRect(1280, 0, 1920, 1080), QRect(1280, 0, 1920, 1040)};
const QSize kSize(312, 150);

// The notice hangs from the icon's middle and is then held 6 inside the screen. Icon in the
// middle: 1000 + 41 - 312 = 729, kept. Near the left edge: 14 + 41 - 312 = -257, raised to 6. Near
// the right edge: 1273 + 41 - 312 = 1002, lowered to 1280 - 312 - 6 = 962.
TEST(NoticePlacementTest, UnderTheIconInsideTheScreenOrInTheCorner)
{
    // An anchor on a screen picks that screen, even if mainScreen is another. Otherwise the corner
    // of the main screen's available area is used, hence y = 24 + 6 = 30 there against 12 under an
    // icon.
    const struct {
        const char *name;
        std::optional<QRect> anchor;
        QList<NoticeScreen> screens;
        int mainScreen;
        std::optional<NoticePlacement> expected;
    } cases[] = {
        // Trailing edge 25 right of the icon's middle (1000 + 25 + 16 margin), surface 6 below it.
        {"icon in the middle", QRect(990, 2, 20, 20), {kLeft}, 0, NoticePlacement{{1000 - 312 + 41, 22 + 6 - 16}, true}},
        {"icon near the left edge", QRect(4, 2, 20, 20), {kLeft}, 0, NoticePlacement{{6, 12}, true}},
        {"icon near the right edge", QRect(1266, 2, 14, 20), {kLeft}, 0, NoticePlacement{{1280 - 312 - 6, 12}, true}},
        {"second screen, panel at the bottom", QRect(3000, 1050, 24, 24), {kLeft, kRight}, 0,
         NoticePlacement{{3012 - 312 + 41, 1050 - 6 + 16 - 150}, false}},
        {"no anchor: top right of the main screen", std::nullopt, {kLeft, kRight}, 1,
         NoticePlacement{{1280 + 1920 - 312 - 6, 6}, true}},
        {"anchor on no screen", QRect(-500, -500, 20, 20), {kLeft}, 0, NoticePlacement{{1280 - 312 - 6, 24 + 6}, true}},
        {"main screen unknown: the first", std::nullopt, {kLeft}, 3, NoticePlacement{{1280 - 312 - 6, 30}, true}},
        {"no screen at all", QRect(10, 10, 20, 20), {}, 0, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(placeNotice(c.anchor, kSize, c.screens, c.mainScreen), c.expected) << c.name;
}

class HiddenBarNoticeTest : public ::testing::Test {
protected:
    HiddenBarNoticeTest()
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        // A fixed screen makes the expected positions independent of the display the test runs on.
        notice.screens = [] { return QList<NoticeScreen>{kLeft}; };
    }

    // Searches depth first and returns the first item of that name, or null. It follows
    // childItems() because an item's visual parent need not be its QObject parent.
    static QQuickItem *find(QQuickItem *item, const QString &name)
    {
        if (item->objectName() == name)
            return item;
        const auto children = item->childItems();
        for (QQuickItem *child : children) {
            if (QQuickItem *found = find(child, name))
                return found;
        }
        return nullptr;
    }
    static QQuickItem *find(QQuickWindow *window, const char *name)
    {
        return find(window->contentItem(), QString::fromLatin1(name));
    }

    // The order matters: notice is built from the engine and the clock, so both come first, and
    // destruction in reverse removes the notice before the engine.
    QQmlEngine engine;
    std::shared_ptr<test::ManualLiveClock> clock = std::make_shared<test::ManualLiveClock>();
    HiddenBarNotice notice{&engine, clock};
    int showBarCalls = 0;
    std::function<void()> showBar = [this] { ++showBarCalls; };
};

TEST_F(HiddenBarNoticeTest, PointsAtTheIconOrSaysHowToBringTheBarBack)
{
    notice.show(QRect(990, 2, 20, 20), BarTheme::Dark, showBar);
    QQuickWindow *window = notice.window();
    ASSERT_NE(window, nullptr);
    // The height is compared with itself, so only the width is pinned.
    EXPECT_EQ(window->size(), QSize(312, window->height())) << "280 wide with a margin of 16";
    EXPECT_EQ(window->position(), QPoint(1000 - 312 + 41, 12));
    EXPECT_TRUE(find(window, "arrowUp")->isVisible());
    EXPECT_EQ(find(window, "body")->property("text").toString(),
              "The bar is hidden. Bring it back from the CADRO icon in the system tray, or press Ctrl+Shift+W.");
    EXPECT_TRUE(window->flags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(window->flags() & Qt::WindowStaysOnTopHint);

    notice.show(std::nullopt, BarTheme::Light, showBar);
    window = notice.window();
    EXPECT_FALSE(find(window, "arrowUp")->isVisible());
    EXPECT_EQ(window->position(), QPoint(1280 - 312 - 6, 30));
    EXPECT_EQ(find(window, "body")->property("text").toString(),
              "The bar is hidden. Press Ctrl+Shift+W or open CADRO again to bring it back.");
}

// window() gives the current notice only: it is null as soon as the fade starts at 8 s, while
// fadingCount() still counts the window on screen.
TEST_F(HiddenBarNoticeTest, FadesOutAfterEightSecondsUnlessDismissed)
{
    notice.show(std::nullopt, BarTheme::Dark, showBar);
    // A QPointer turns null when the window is deleted, which is how the end of the old notice is
    // seen below.
    QPointer<QQuickWindow> first = notice.window();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->property("shown").toBool());
    clock->advance(7999ms);
    EXPECT_EQ(notice.window(), first.data());

    clock->advance(1ms);
    EXPECT_EQ(notice.window(), nullptr) << "fading out";
    EXPECT_EQ(notice.fadingCount(), 1);
    EXPECT_FALSE(first->property("shown").toBool());
    ASSERT_TRUE(first->isVisible());

    // Hidden again while the old one fades: a new notice, a fresh count; the old one finishes.
    notice.show(std::nullopt, BarTheme::Dark, showBar);
    QPointer<QQuickWindow> second = notice.window();
    clock->advance(300ms);
    EXPECT_EQ(notice.fadingCount(), 0);
    ASSERT_TRUE(waitUntil([&] { return !first; }));
    EXPECT_EQ(notice.window(), second.data());
    // 300 + 7699 = 7999 ms since the second show(), one short of its end.
    clock->advance(7699ms);
    EXPECT_EQ(notice.window(), second.data()) << "its own 8 s";

    notice.dismiss();
    EXPECT_EQ(notice.window(), nullptr);
    EXPECT_EQ(notice.fadingCount(), 0) << "no fade";
    // Neither the timed fade nor dismiss() runs the showBar action, and no countdown is left on
    // the clock.
    clock->advance(10s);
    EXPECT_EQ(showBarCalls, 0);
    EXPECT_EQ(clock->pendingSleeps(), 0);
}

TEST_F(HiddenBarNoticeTest, ShowBarRemovesTheNoticeThenRunsTheAction)
{
    notice.show(QRect(990, 2, 20, 20), BarTheme::Dark, showBar);
    QQuickWindow *window = notice.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QQuickItem *button = find(window, "showBarButton");
    ASSERT_NE(button, nullptr);
    // mouseClick takes window coordinates, so the button's centre is mapped to the scene first.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    EXPECT_EQ(showBarCalls, 1);
    EXPECT_EQ(notice.window(), nullptr);
    notice.dismiss(); // the status item's own dismissal finds nothing
    // Goes past the 8 s to show that the old countdown does not run the action again.
    clock->advance(10s);
    EXPECT_EQ(showBarCalls, 1);
}

// Even with an anchor there is no place without a screen, so neither a window nor a countdown
// starts.
TEST_F(HiddenBarNoticeTest, NoScreenShowsNothing)
{
    notice.screens = [] { return QList<NoticeScreen>{}; };
    notice.show(QRect(0, 0, 20, 20), BarTheme::Dark, showBar);
    EXPECT_EQ(notice.window(), nullptr);
    EXPECT_EQ(clock->pendingSleeps(), 0);
}

} // namespace
