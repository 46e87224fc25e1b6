// The overlay window and the application on the X server of scripts/with-test-services.sh,
// driven as a user would with xdotool: where the bar appears, where clicks land, the hot
// key, dragging, and a second copy of the application handing over to the first.
#include "tests/shell/DesktopFixture.h"
#include "tests/support/shell/FakeNetworkMonitor.h"

#include "Cadro/live/DropCountdown.h"
#include "Cadro/platform/CompositorProbe.h"
#include "Cadro/platform/GlobalHotKey.h"
#include "Cadro/platform/SingleInstance.h"
#include "Cadro/platform/X11Connection.h"
#include "Cadro/shell/OverlayWindow.h"
#include "CadroCore/common/SystemLiveClock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRasterWindow>
#include <QScreen>
#include <QSignalSpy>

#include <functional>

using namespace cadro;
using namespace cadro::test;
using shell::OverlayWindow;

namespace {

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

bool clickAt(QPoint global)
{
    return xdotool({"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "1"});
}

// The menu that a bar control's menu loader holds, built now: a menu is built only when
// it first opens.
QObject *builtMenu(QObject &root, const QString &loaderName)
{
    QObject *loader = root.findChild<QObject *>(loaderName);
    QVariant menu;
    if (!loader || !QMetaObject::invokeMethod(loader, "build", Q_RETURN_ARG(QVariant, menu)))
        return nullptr;
    return menu.value<QObject *>();
}

// A window that counts the presses it receives.
class PressCounter : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        return false;
    }
};

// A plain light window, so that what the overlay lets through shows.
class LightWindow : public QRasterWindow {
public:
    static inline const QColor colour{0xd8, 0xdd, 0xe6};

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(QRect(QPoint(), size()), colour); }
};

// The window's place as the X server has it (xdotool asks the server, not Qt).
QRect serverGeometry(const QWindow &window)
{
    QProcess query;
    query.start(QStringLiteral("xdotool"),
                {"getwindowgeometry", "--shell", QString::number(window.winId())});
    if (!query.waitForFinished(5000))
        return {};
    QHash<QString, int> values;
    for (const QByteArray &line : query.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> pair = line.split('=');
        if (pair.size() == 2)
            values.insert(QString::fromLatin1(pair[0]), pair[1].toInt());
    }
    return QRect(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT"));
}

// On Xvfb's one 1280 x 800 screen with nothing reserved: the window spans 960 centred,
// from 12 above the screen to its bottom.
const QRect kPlacement(160, -12, 960, 812);

class OverlayWindowTest : public DesktopTest {
public:
    void SetUp() override
    {
        if (!platform::X11Connection::current())
            GTEST_SKIP() << "needs the xcb platform (QT_QPA_PLATFORM=xcb and an X server)";
        DesktopTest::SetUp();
        // The software renderer, as on machines without a GPU; Mesa's GL drivers leave
        // allocations behind in unloaded modules that the leak checker cannot name.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

        // Something under the overlay that takes the clicks the overlay lets through.
        below.setFlags(Qt::FramelessWindowHint);
        below.setGeometry(0, 0, 1280, 800);
        below.installEventFilter(&belowPresses);
        below.show();
        ASSERT_TRUE(waitUntil([&] { return below.isExposed(); }));
    }

    void TearDown() override
    {
        DesktopTest::TearDown();
        if (compositor.state() != QProcess::NotRunning) {
            compositor.terminate();
            compositor.waitForFinished(5000);
            EXPECT_TRUE(waitUntil([] { return !platform::isCompositorRunning(); }));
        }
    }

    void startCompositor()
    {
        compositor.start(QStringLiteral("xcompmgr"), {});
        ASSERT_TRUE(compositor.waitForStarted(5000));
        ASSERT_TRUE(waitUntil([] { return platform::isCompositorRunning(); }));
    }

    // Builds and starts the application's controller with the real overlay window and
    // its root view, and waits for the bar to be on screen.
    // Signed in, so that the bar stays (a signed-out start opens onboarding).
    void startDesktop()
    {
        store->put(QStringLiteral("A1"), QStringLiteral("R1"));
        service.setHandler("GET", "/profile", [](const RecordedRequest &) { return profileReply(userJson(7)); });
        build();
        shell::StartupParts parts;
        parts.makeOverlay = [this](shell::DesktopController &d) -> std::unique_ptr<shell::OverlayHost> {
            auto made = std::make_unique<OverlayWindow>(
                d, engine, QUrl(QStringLiteral("qrc:/qt/qml/Cadro/Overlay/DesktopOverlayView.qml")));
            window = made.get();
            return made;
        };
        parts.network = std::make_unique<FakeNetworkMonitor>();
        desktop->start(std::move(parts));
        ASSERT_TRUE(window->loadErrors().isEmpty()) << window->loadErrors().toStdString();
        window->installEventFilter(&overlayPresses);
        ASSERT_TRUE(waitUntil([&] {
            return desktop->isSignedIn() && window->isExposed() && !desktop->hitRegions().isEmpty();
        }));
        // The bar's capsule is the one region it reports, once the bar has its content
        // (the answers of the service) and its width. A new content glides the bar's
        // middle to its width, and the capsule around the bar follows: the bar's own width
        // always equals its implicit width, so the layout has settled only once both
        // animated widths have reached their ends.
        const auto *barItem = window->rootView()->findChild<QQuickItem *>(QStringLiteral("bar"));
        ASSERT_TRUE(barItem);
        const auto *content = barItem->findChild<QQuickItem *>(QStringLiteral("barContent"));
        ASSERT_TRUE(content);
        ASSERT_TRUE(waitForNetworkIdle(desktop->network()));
        const auto barFrame = [&] { return barItem->mapRectToItem(window->rootView(), barItem->boundingRect()); };
        const auto settled = [&] {
            const auto *shown = content->property("currentItem").value<QQuickItem *>();
            return shown && content->width() == shown->implicitWidth()
                   && barItem->parentItem()->width() == barItem->width();
        };
        ASSERT_TRUE(waitUntil([&] { return settled() && desktop->hitRegions() == QList<QRectF>{barFrame()}; }));
        bar = desktop->hitRegions().constFirst();
        barGrip = kPlacement.topLeft() + QPoint(int(bar.left()) + 3, int(bar.center().y()));
    }

    // Where a click at a global point lands: "overlay", "below" or "nowhere".
    std::string landingOf(QPoint global)
    {
        const int overlayBefore = overlayPresses.presses, belowBefore = belowPresses.presses;
        if (!clickAt(global))
            return "xdotool failed";
        if (!waitUntil([&] { return overlayPresses.presses > overlayBefore || belowPresses.presses > belowBefore; }))
            return "nowhere";
        return overlayPresses.presses > overlayBefore ? "overlay" : "below";
    }

    // The bar's menus open; a click elsewhere, Escape and hiding the bar each close them,
    // and afterwards nothing holds the pointer: a click over the window below lands there.
    // (The menus open from code: the bar's width still follows the service's answers and
    // the pointer's hover, so its buttons have no fixed place to click.)
    void checkMenusClose()
    {
        startDesktop();
        QQuickItem *root = window->rootView();
        QObject *menu = builtMenu(*root, QStringLiteral("barMenuLoader"));
        QObject *setupMenu = builtMenu(*root, QStringLiteral("setupMenuLoader"));
        QObject *languageMenu = root->findChild<QObject *>(QStringLiteral("languageMenu"));
        ASSERT_TRUE(menu && setupMenu && languageMenu);
        const auto isOpen = [](QObject *popup) { return popup->property("visible").toBool(); };
        const auto open = [&](QObject *popup) {
            QMetaObject::invokeMethod(popup, "open");
            return waitUntil([&] { return popup->property("opened").toBool(); });
        };
        // Over the window below, left of the overlay window and far under the bar in it.
        const QPoint elsewhere[] = {QPoint(60, 400), QPoint(640, 760)};

        for (const QPoint point : elsewhere) {
            SCOPED_TRACE(point.x());
            ASSERT_TRUE(open(menu));
            const int belowBefore = belowPresses.presses;
            ASSERT_TRUE(clickAt(point));
            EXPECT_TRUE(waitUntil([&] { return !isOpen(menu); }));
            // The next click lands below; the first, delivered before it, clicked nothing.
            EXPECT_EQ(landingOf(point), "below");
            EXPECT_EQ(belowPresses.presses, belowBefore + 1);
        }

        // A menu with a submenu open: both go with one click.
        ASSERT_TRUE(open(setupMenu));
        ASSERT_TRUE(open(languageMenu));
        ASSERT_TRUE(clickAt(elsewhere[1]));
        EXPECT_TRUE(waitUntil([&] { return !isOpen(setupMenu) && !isOpen(languageMenu); }));

        // Escape closes the submenu, then the menu, although the bar takes no focus.
        ASSERT_TRUE(open(setupMenu));
        ASSERT_TRUE(open(languageMenu));
        EXPECT_FALSE(window->takesFocus());
        ASSERT_TRUE(xdotool({"key", "Escape"}));
        EXPECT_TRUE(waitUntil([&] { return !isOpen(languageMenu); }));
        EXPECT_TRUE(isOpen(setupMenu));
        ASSERT_TRUE(xdotool({"key", "Escape"}));
        EXPECT_TRUE(waitUntil([&] { return !isOpen(setupMenu); }));
        EXPECT_EQ(landingOf(elsewhere[0]), "below");

        // Hiding starts the closing; its fade ends once the window shows again.
        ASSERT_TRUE(open(menu));
        desktop->hideBar();
        EXPECT_FALSE(menu->property("opened").toBool());
        desktop->showBar();
        ASSERT_TRUE(waitUntil([&] { return window->isExposed(); }));
        EXPECT_TRUE(waitUntil([&] { return !isOpen(menu); }));
        EXPECT_EQ(landingOf(elsewhere[0]), "below");
    }

    QQmlEngine engine;
    LightWindow below;
    PressCounter belowPresses, overlayPresses;
    QProcess compositor;
    OverlayWindow *window = nullptr;
    // The bar's region in the overlay's coordinates, and a point on the screen just inside
    // its left end, on the capsule but on none of its controls (a click there opens nothing).
    QRectF bar;
    QPoint barGrip;
};

} // namespace

TEST_F(OverlayWindowTest, TheBarAppearsAtItsPlaceAndTakesClicksOnlyWhereItShows)
{
    startCompositor();
    startDesktop();

    EXPECT_TRUE(window->isCompositing());
    EXPECT_EQ(serverGeometry(*window), kPlacement);
    // The bar rests 18 below the window's top (6 below the screen's), centred.
    EXPECT_EQ(desktop->hitRegions(), QList<QRectF>{bar});
    EXPECT_EQ(bar.top(), 18);
    EXPECT_EQ(bar.center().x(), 480);
    EXPECT_EQ(window->contentTop(), 18.0);
    EXPECT_FALSE(window->takesFocus());
    // On every workspace, as the window manager reads it.
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {"-id", QString::number(window->winId()), "_NET_WM_DESKTOP"});
    ASSERT_TRUE(xprop.waitForFinished(5000));
    EXPECT_EQ(xprop.readAllStandardOutput().trimmed(), "_NET_WM_DESKTOP(CARDINAL) = 4294967295");

    struct Case {
        const char *name;
        QPoint global;
        std::string expected;
    };
    const Case cases[] = {
        {"the bar's left end", barGrip, "overlay"},
        // Under the bar, whose height stays (its width follows the pointer's hover).
        {"3 below the bar", kPlacement.topLeft() + QPoint(int(bar.center().x()), int(bar.bottom()) + 3), "overlay"},
        {"8 below the bar", kPlacement.topLeft() + QPoint(int(bar.center().x()), int(bar.bottom()) + 8), "below"},
        {"inside the window, far below the bar", QPoint(640, 400), "below"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(landingOf(c.global), c.expected);
    }

    // The bar as the screen shows it, composited over the window below.
    ASSERT_TRUE(waitUntil([&] { return overlayPresses.presses > 0; }));
    QDir().mkpath(QStringLiteral(CADRO_SNAPSHOT_DIR));
    const QImage shot = window->screen()->grabWindow(0, 160, 0, 960, 100).toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QStringLiteral(CADRO_SNAPSHOT_DIR "/overlay-bar.png")));
    // The window's empty parts show the window below; the bar's surface does not.
    const QPoint barInShot = QPoint(bar.center().x(), 6 + bar.center().y() - 18);
    EXPECT_EQ(shot.pixelColor(QPoint(40, 90)), LightWindow::colour);
    EXPECT_NE(shot.pixelColor(barInShot), LightWindow::colour);
}

TEST_F(OverlayWindowTest, ControlShiftWHidesAndShowsTheBar)
{
    startDesktop();
    ASSERT_NE(desktop->hotKey(), nullptr);
    ASSERT_TRUE(desktop->hotKey()->isRegistered());

    ASSERT_TRUE(xdotool({"key", "ctrl+shift+w"}));
    ASSERT_TRUE(waitUntil([&] { return !window->isVisible(); }));
    EXPECT_EQ(desktop->mode(), DesktopMode::Hidden);
    // Hidden, the bar takes no clicks.
    EXPECT_EQ(landingOf(barGrip), "below");

    ASSERT_TRUE(xdotool({"key", "ctrl+shift+w"}));
    ASSERT_TRUE(waitUntil([&] { return window->isExposed(); }));
    EXPECT_EQ(desktop->mode(), DesktopMode::Bar);
    EXPECT_EQ(landingOf(barGrip), "overlay");
}

// With a menu open the window holds the keyboard: the hot key still hides the bar, the
// menu goes with it, and the next press shows the bar again.
TEST_F(OverlayWindowTest, ControlShiftWWithAMenuOpenHidesTheBarAndTheNextPressShowsIt)
{
    startDesktop();
    QObject *menu = builtMenu(*window->rootView(), QStringLiteral("barMenuLoader"));
    ASSERT_TRUE(menu);
    QMetaObject::invokeMethod(menu, "open");
    ASSERT_TRUE(waitUntil([&] { return menu->property("opened").toBool(); }));

    ASSERT_TRUE(xdotool({"keydown", "ctrl+shift+w"}));
    const bool hidden = waitUntil([&] { return !window->isVisible(); });
    ASSERT_TRUE(xdotool({"keyup", "ctrl+shift+w"}));
    ASSERT_TRUE(hidden);
    // Closing: its fade ends once the window shows again.
    EXPECT_FALSE(menu->property("opened").toBool());

    ASSERT_TRUE(xdotool({"key", "ctrl+shift+w"}));
    EXPECT_TRUE(waitUntil([&] { return desktop->mode() == DesktopMode::Bar; })) << int(desktop->mode());
    EXPECT_TRUE(waitUntil([&] { return window->isExposed(); }));
    EXPECT_TRUE(waitUntil([&] { return !menu->property("visible").toBool(); }));
}

TEST_F(OverlayWindowTest, ThePanelTakesTheKeyboardFocusAndTheBarDoesNot)
{
    startDesktop();
    // Shown and clicked as the bar, the window never took the focus.
    EXPECT_EQ(landingOf(barGrip), "overlay");
    EXPECT_NE(QGuiApplication::focusWindow(), window);

    desktop->openApp(Section::Home);
    EXPECT_TRUE(window->takesFocus());
    EXPECT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == window; }));

    desktop->showBar();
    EXPECT_FALSE(window->takesFocus());
    EXPECT_EQ(landingOf(barGrip), "overlay");
}

TEST_F(OverlayWindowTest, DraggingTheBarMovesTheWindowButNeverAboveTheRestingLine)
{
    startCompositor();
    startDesktop();
    const QPoint start = barGrip;
    auto move = [](QPoint p) { return xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())}); };

    ASSERT_TRUE(move(start));
    ASSERT_TRUE(xdotool({"mousedown", "1"}));
    // The window follows the pointer from where the button went down.
    // The bar's drag handler takes the drag after the first points of movement.
    QObject *handler = nullptr;
    for (QObject *child : window->rootView()->findChild<QQuickItem *>(QStringLiteral("bar"))->findChildren<QObject *>())
        if (child->inherits("QQuickDragHandler"))
            handler = child;
    ASSERT_TRUE(handler);
    ASSERT_TRUE(move(start + QPoint(3, 3)));
    ASSERT_TRUE(waitUntil([&] { return handler->property("active").toBool(); }));
    ASSERT_TRUE(move(start + QPoint(40, 50)));
    EXPECT_TRUE(waitUntil([&] { return window->frame().topLeft() == QPointF(200, 38); }))
        << window->frame().topLeft().x() << "," << window->frame().topLeft().y();
    // Upwards past the line: the top stays on it while the pointer goes on.
    ASSERT_TRUE(move(start + QPoint(60, -30)));
    EXPECT_TRUE(waitUntil([&] { return window->frame().topLeft() == QPointF(220, -12); }))
        << window->frame().topLeft().x() << "," << window->frame().topLeft().y();
    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    EXPECT_TRUE(waitUntil([&] { return serverGeometry(*window).topLeft() == QPoint(220, -12); }));
}

TEST_F(OverlayWindowTest, ContentThatGrowsAboveTheRestingLineSettlesTheWindowDown)
{
    startCompositor();
    startDesktop();

    // The content's top now 8 higher: the window moves down by 8, animated, then stops.
    desktop->setHitRegions({QRectF(bar.left(), 10, bar.width(), 60)});
    EXPECT_EQ(window->settlingTo(), -4.0);
    EXPECT_TRUE(waitUntil([&] { return !window->settlingTo() && window->frame().top() == -4; }))
        << window->frame().top();
    EXPECT_TRUE(waitUntil([&] { return serverGeometry(*window).top() == -4; }));

    // Content that moves down leaves the window where it is.
    desktop->setHitRegions({QRectF(bar.left(), 40, bar.width(), 60)});
    EXPECT_FALSE(window->settlingTo());
    EXPECT_EQ(window->frame().top(), -4);
}

TEST_F(OverlayWindowTest, WithoutACompositorTheWindowShrinksToTheBar)
{
    ASSERT_FALSE(platform::isCompositorRunning());
    startDesktop();

    EXPECT_FALSE(window->isCompositing());
    EXPECT_EQ(window->frame(), QRectF(kPlacement));
    // The bar and room for its shadow; the bar stays where it would be.
    EXPECT_TRUE(waitUntil([&] {
        return serverGeometry(*window) == bar.adjusted(-16, -16, 16, 16).translated(kPlacement.topLeft()).toRect();
    })) << serverGeometry(*window).x() << "," << serverGeometry(*window).y();
    EXPECT_EQ(landingOf(barGrip), "overlay");
    EXPECT_EQ(landingOf(QPoint(640, 400)), "below");
}

// Counts the frames a window renders, and how long it has rendered none.
class FrameCounter {
public:
    explicit FrameCounter(QQuickWindow &window)
    {
        m_sinceLast.start();
        QObject::connect(&window, &QQuickWindow::frameSwapped, &m_context, [this] {
            ++frames;
            m_sinceLast.restart();
        });
    }

    bool quietFor(qint64 ms) const { return m_sinceLast.elapsed() >= ms; }

    int frames = 0;

private:
    QObject m_context;
    QElapsedTimer m_sinceLast;
};

// Nothing renders while nothing changes: in each face, once what it started has played
// out (a quiet spell, waited for with a bound that an endless animation never meets), the
// window renders no frame over a few seconds of rest. The pointer rests away from the bar,
// so no hover changes anything.
TEST_F(OverlayWindowTest, TheWindowRendersNothingAtRestInEveryFace)
{
    ASSERT_TRUE(xdotool({"mousemove", "1270", "790"}));
    startDesktop();
    FrameCounter counter(*window);

    struct Face {
        const char *name;
        std::function<void(OverlayWindowTest &)> enter;
    };
    const Face faces[] = {
        {"the idle bar", [](OverlayWindowTest &) {}},
        {"the bar after its coach mark went",
         [](OverlayWindowTest &t) {
             t.desktop->setBarHint(BarHint::Start);
             EXPECT_TRUE(waitUntil([&] { return t.desktop->hitRegions().size() > 1; }));
             t.desktop->setBarHint(std::nullopt);
         }},
        {"the main panel", [](OverlayWindowTest &t) { t.desktop->openApp(Section::Home); }},
        {"the live bar with nothing new",
         [](OverlayWindowTest &t) {
             t.desktop->showBar();
             t.liveLive();
         }},
    };
    for (const Face &face : faces) {
        SCOPED_TRACE(face.name);
        face.enter(*this);
        ASSERT_TRUE(waitForNetworkIdle(desktop->network()));
        ASSERT_TRUE(waitUntil([&] { return counter.quietFor(500); }, 15000)) << "still rendering";
        const int settled = counter.frames;
        EXPECT_FALSE(waitUntil([&] { return counter.frames > settled; }, 3000))
            << counter.frames - settled << " frames at rest";
    }
}

TEST_F(OverlayWindowTest, AMenuClosesOnAClickElsewhereOnEscapeAndWithTheBar)
{
    startCompositor();
    checkMenusClose();
}

TEST_F(OverlayWindowTest, WithoutACompositorAMenuClosesTheSameWays)
{
    ASSERT_FALSE(platform::isCompositorRunning());
    checkMenusClose();
}

// The real application as the second copy: it hands over to this process, which plays the
// copy that runs, and quits.
TEST(SecondCopyTest, HandsItsLinkOrAShowRequestToTheRunningCopyAndQuits)
{
    SystemLiveClock clock;
    const QString path = platform::SingleInstance::defaultSocketPath();
    ASSERT_FALSE(path.isEmpty());
    platform::SingleInstance running(path, clock);
    ASSERT_TRUE(running.launch());
    QSignalSpy links(&running, &platform::SingleInstance::linksOpened);
    QSignalSpy shows(&running, &platform::SingleInstance::showRequested);

    struct Case {
        const char *name;
        QStringList arguments;
        QStringList expectedLinks;
        int expectedShows;
    };
    const QString link = QStringLiteral("cadro://confirm-email?token=secret-token-1");
    const Case cases[] = {
        {"with a link", {link}, {link}, 0},
        {"without one", {}, {}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        links.clear();
        shows.clear();
        QProcess second;
        second.start(QStringLiteral(CADRO_APP_PATH), c.arguments);
        ASSERT_TRUE(second.waitForStarted(5000));
        ASSERT_TRUE(waitUntil([&] { return second.state() == QProcess::NotRunning; }, 20000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
        ASSERT_TRUE(waitUntil([&] { return links.size() + shows.size() > 0; }));
        EXPECT_EQ(shows.size(), c.expectedShows);
        if (c.expectedLinks.isEmpty())
            EXPECT_TRUE(links.isEmpty());
        else
            EXPECT_EQ(links.value(0).value(0).toStringList(), c.expectedLinks);
        // Links are never printed.
        const QByteArray output = second.readAllStandardOutput() + second.readAllStandardError();
        EXPECT_FALSE(output.contains("secret-token-1")) << output.toStdString();
    }
}

TEST_F(OverlayWindowTest, AHoverOverARegionThatGoesAwayNoLongerHoldsTheDropCard)
{
    startDesktop();
    // The pointer starts far from where the card will show.
    ASSERT_TRUE(xdotool({"mousemove", "640", "780"}));
    liveLive();
    sockets->made.back()->serverSends(R"({"type":"signal","id":"d1","suggestion":"Ask what a delay would cost"})");
    auto *card = window->rootView()->findChild<QQuickItem *>(QStringLiteral("dropCard"));
    auto *dropdowns = window->rootView()->findChild<QQuickItem *>(QStringLiteral("liveDropdowns"));
    ASSERT_TRUE(card && dropdowns);
    const auto cardFrame = [&] { return card->mapRectToItem(window->rootView(), card->boundingRect()); };
    ASSERT_TRUE(waitUntil([&] { return card->isVisible() && desktop->hitRegions().contains(cardFrame()); }));
    EXPECT_TRUE(window->pointerOutside());

    // The pointer rests on the card: the window takes it and the countdown pauses.
    const QPoint onCard = kPlacement.topLeft() + cardFrame().center().toPoint();
    ASSERT_TRUE(xdotool({"mousemove", QString::number(onCard.x()), QString::number(onCard.y())}));
    const auto *countdown = card->findChild<live::DropCountdown *>();
    ASSERT_TRUE(countdown);
    ASSERT_TRUE(waitUntil([&] { return countdown->hovering() && !dropdowns->property("pointerOutside").toBool(); }));
    const double paused = countdown->remaining();
    clock->advance(std::chrono::milliseconds(500));
    EXPECT_EQ(countdown->remaining(), paused);

    // The card's region goes from under the resting pointer: the window lets the pointer
    // through at once, and the card counts on from the next tick.
    desktop->setHitRegions({bar});
    EXPECT_TRUE(window->pointerOutside());
    EXPECT_TRUE(dropdowns->property("pointerOutside").toBool());
    clock->advance(std::chrono::milliseconds(100));
    EXPECT_FALSE(countdown->hovering());
    EXPECT_LT(countdown->remaining(), paused);
}
