// The notice and the update gate as windows: their buttons driven with the mouse and
// keys, and PNG snapshots under snapshots/shell in the build tree to look at.
#include "Cadro/shell/HiddenBarNotice.h"
#include "Cadro/shell/ShellSurfaces.h"
#include "Cadro/shell/UpdateGate.h"
#include "Cadro/shell/UpdateGateHost.h"
#include "tests/shell/DesktopFixture.h"
#include "tests/support/Wait.h"
#include "tests/support/shell/RecordingUpdateGateHost.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>

using namespace cadro;
using namespace cadro::test;
using shell::BarTheme;
using shell::HiddenBarNotice;
using shell::QmlUpdateGateHost;
using shell::UpdateGate;

namespace {

// Depth-first and parent before child, so the first match in that order wins and a second item of
// the same name is never reached. It walks childItems(), the visual tree, which can differ from
// the QObject ownership that findChild() follows. `item` is dereferenced at once and must not be
// null; no match gives null.
QQuickItem *findNamed(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findNamed(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem *named(QQuickWindow *window, const char *name) { return findNamed(window->contentItem(), name); }

// False for an item that is hidden and also for one that does not exist, so a negative expectation
// does not tell the two apart. isVisible() is the effective state: an item inside a hidden parent
// counts as not shown.
bool shows(QQuickWindow *window, const char *name)
{
    QQuickItem *item = named(window, name);
    return item && item->isVisible();
}

void click(QQuickWindow *window, const char *name)
{
    // The item is looked up anew for each click, so no pointer is kept between steps. A failing
    // ASSERT leaves only this helper; the calling test goes on.
    QQuickItem *item = named(window, name);
    ASSERT_TRUE(item && item->isVisible()) << name;
    // mouseClick wants window coordinates, hence the mapping of the item's centre to the scene: a
    // 100 by 40 button with its corner at (20, 300) is pressed at (70, 320).
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

// Renders the window and keeps it as snapshots/shell/<name>.png.
void snapshot(QQuickWindow *window, const QString &name)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The picture once a fade-in has ended: every layer at full opacity.
    const auto faded = [window] {
        // Only the content item's direct children are checked, and all_of is true for an empty
        // list, so a window without layers passes at once.
        const auto layers = window->contentItem()->childItems();
        return std::all_of(layers.cbegin(), layers.cend(), [](const QQuickItem *layer) { return layer->opacity() == 1; });
    };
    ASSERT_TRUE(waitUntil(faded)) << name.toStdString();
    const QImage image = window->grabWindow();
    ASSERT_FALSE(image.isNull());
    const QString dir = QStringLiteral(CADRO_SNAPSHOT_DIR);
    // QImage::save does not create directories. mkpath makes missing parents too and succeeds when
    // the path already exists.
    QDir().mkpath(dir);
    ASSERT_TRUE(image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"))) << name.toStdString();
}

QJsonObject gateConfig(const QString &status, const QString &recommended, const QString &url,
                       const QString &message = {})
{
    return QJsonObject{{"version", QJsonObject{{"status", status},
                                               {"recommended", recommended},
                                               {"update_url", url},
                                               {"message", message}}}};
}

// Runs the gate with its real QML windows on the desktop of the base fixture; only the address
// opener is a recorder, so a click on an update or support button ends as a URL in
// `opener->opened`.
class SurfaceWindowsTest : public DesktopTest {
public:
    SurfaceWindowsTest() { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    void makeGate()
    {
        // The gate takes ownership of the host, so the plain pointer has to be taken before the
        // move.
        auto host = std::make_unique<QmlUpdateGateHost>(&engine);
        windows = host.get();
        gate = std::make_unique<UpdateGate>(*desktop, std::move(host), opener, QStringLiteral("help@cadro.test"));
    }

    void serve(const QJsonObject &body)
    {
        // The reply is queued before the request that consumes it. refresh(true) fetches even
        // though the test clock has not moved since the last fetch, and settle() lets the gate
        // react before the caller checks anything.
        service.enqueue("GET", "/app-config", FakeReply::json(200, body));
        QCoro::waitFor(desktop->appConfig().refresh(true));
        settle();
    }

    void TearDown() override
    {
        // The gate holds a reference to the desktop, so it goes before the base class tears that
        // down. settle() in between gives events left over from its end a turn while the desktop
        // still stands.
        gate.reset();
        settle();
        DesktopTest::TearDown();
    }

    QQmlEngine engine;
    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    // Borrowed from the gate: set by makeGate() and no longer valid once `gate` is reset.
    QmlUpdateGateHost *windows = nullptr;
    std::unique_ptr<UpdateGate> gate;
};

TEST_F(SurfaceWindowsTest, RequiredGateButtons)
{
    build();
    restore(true);
    makeGate();
    gate->start();
    serve(gateConfig("update_required", " 2.4.0 ", "https://get.cadro.test/2.4"));
    QQuickWindow *window = windows->window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_TRUE(window->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->width(), 360);
    EXPECT_EQ(named(window, "title")->property("text"), "Update required");
    EXPECT_TRUE(shows(window, "versionPill"));
    EXPECT_FALSE(shows(window, "laterButton"));
    EXPECT_TRUE(shows(window, "signOutButton"));
    snapshot(window, QStringLiteral("update-gate-required"));

    click(window, "updateButton");
    // The window must survive this click, as the support button, Escape and sign-out are all tried
    // on the same window.
    EXPECT_EQ(opener->opened, QList{QUrl("https://get.cadro.test/2.4")});
    click(window, "supportButton");
    EXPECT_EQ(opener->opened.last(), QUrl("mailto:help@cadro.test"));
    QTest::keyClick(window, Qt::Key_Escape);
    settle();
    // Comparing pointers shows that it is the very same window, not one closed and opened again.
    EXPECT_EQ(windows->window(), window) << "nothing dismisses a requirement";

    click(window, "signOutButton");
    EXPECT_FALSE(desktop->isSignedIn());
    // The sign-out itself takes effect at once, while the card follows through the event loop, so
    // the button's disappearance is waited for.
    ASSERT_TRUE(waitUntil([&] { return !shows(window, "signOutButton"); }));
    EXPECT_TRUE(shows(window, "supportButton"));
}

TEST_F(SurfaceWindowsTest, RecommendedGateGoesWithLaterOrEscape)
{
    build();
    makeGate();
    gate->start();
    serve(gateConfig("update_recommended", "2.1", "not an address",
                     "Calls now reconnect by themselves after a network drop."));
    // A QPointer turns null when the window is destroyed, so waiting for it below proves deletion
    // rather than mere hiding, and no dangling pointer is read.
    QPointer<QQuickWindow> window = windows->window();
    ASSERT_TRUE(window);
    EXPECT_EQ(named(window, "title")->property("text"), "Update available");
    EXPECT_FALSE(shows(window, "updateButton")) << "no usable address";
    EXPECT_TRUE(shows(window, "laterButton"));
    snapshot(window, QStringLiteral("update-gate-recommended"));
    click(window, "laterButton");
    ASSERT_TRUE(waitUntil([&] { return !window; }));

    // The version has to differ from 2.1: Later dismissed that one, and serving it again would
    // open no window for Escape to close.
    serve(gateConfig("update_recommended", "2.2", "https://get.cadro.test/2.2"));
    window = windows->window();
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !window; }));
    EXPECT_FALSE(gate->shownKind());
}

// What start-up makes: the production gate, tray icon and notice over one engine.
TEST_F(SurfaceWindowsTest, StartUpSurfacesWork)
{
    build();
    restore(true);
    shell::ShellSurfaces surfaces = shell::ShellSurfaces::create(*desktop, &engine);
    // Queued before start(), which sends the first request by itself.
    service.enqueue("GET", "/app-config", FakeReply::json(200, gateConfig("update_required", "2.0", {})));
    surfaces.updateGate->start();
    ASSERT_TRUE(waitUntil([&] { return surfaces.updateGate->shownKind().has_value(); }));
    // The cast is unchecked and holds only as long as ShellSurfaces::create gives the gate a
    // QmlUpdateGateHost.
    EXPECT_TRUE(static_cast<QmlUpdateGateHost &>(surfaces.updateGate->host()).window());

    desktop->hideBar();
    QQuickWindow *notice = surfaces.statusItem->notice()->window();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(notice));
    // The notice takes no keys: Escape leaves it (the key is handled at once, and so is
    // a dismissal), and "Show bar" still answers after it.
    QTest::keyClick(notice, Qt::Key_Escape);
    EXPECT_EQ(surfaces.statusItem->notice()->window(), notice);
    click(notice, "showBarButton");
    // The notice's window is gone as soon as the click returns; the bar's return is waited for on
    // the next line.
    EXPECT_EQ(surfaces.statusItem->notice()->window(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return desktop->mode() == DesktopMode::Bar; }));
    surfaces.statusItem->rebuildMenu(false);
    EXPECT_EQ(surfaces.statusItem->menu().actions().value(0)->text(), "CADRO");
}

TEST_F(SurfaceWindowsTest, NoticeSnapshots)
{
    // This clock is never advanced here, so nothing the notice times on it can come due while the
    // pictures are taken.
    auto clock = std::make_shared<ManualLiveClock>();
    HiddenBarNotice notice(&engine, clock);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Dark, pointing up at an icon at the top of the screen; light, in the corner with no
    // icon to point at.
    notice.show(QRect(screen.right() - 120, screen.top(), 20, 20), BarTheme::Dark, [] {});
    QQuickWindow *dark = notice.window();
    ASSERT_NE(dark, nullptr);
    EXPECT_TRUE(dark->property("dark").toBool());
    EXPECT_TRUE(shows(dark, "arrowUp"));
    EXPECT_FALSE(shows(dark, "arrowDown"));
    EXPECT_EQ(named(dark, "body")->property("text").toString(), HiddenBarNotice::bodyText(true));
    snapshot(dark, QStringLiteral("hidden-bar-notice-dark"));

    // Shown while the dark notice is still up, this replaces it; `dark` is not used after this
    // call.
    notice.show(std::nullopt, BarTheme::Light, [] {});
    QQuickWindow *light = notice.window();
    ASSERT_NE(light, nullptr);
    EXPECT_FALSE(light->property("dark").toBool());
    EXPECT_FALSE(shows(light, "arrowUp"));
    EXPECT_FALSE(shows(light, "arrowDown"));
    EXPECT_EQ(named(light, "body")->property("text").toString(), HiddenBarNotice::bodyText(false));
    snapshot(light, QStringLiteral("hidden-bar-notice-light"));

    notice.dismiss();
    EXPECT_EQ(notice.window(), nullptr);
    // Nothing is left fading out, neither the light notice just dismissed nor the dark one it
    // replaced.
    EXPECT_EQ(notice.fadingCount(), 0);
}

} // namespace
