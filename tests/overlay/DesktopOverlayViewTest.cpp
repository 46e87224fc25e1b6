// The overlay's root view in an offscreen window of the overlay's size, over a real
// desktop controller: where each face puts the bar and the panels, what it reports as
// hit regions, and the overlay during a live meeting with a dropped card (a PNG under
// snapshots/overlay in the build tree).
#include "tests/shell/DesktopFixture.h"

#include "Cadro/live/LiveController.h"
#include "CadroCore/live/LiveMessages.h"

#include <QAccessible>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QMouseEvent>

using namespace cadro;
using namespace cadro::test;

namespace {

constexpr QSize kOverlay(960, 760);

class DesktopOverlayViewTest : public DesktopTest {
public:
    void SetUp() override
    {
        DesktopTest::SetUp();
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        build();
        window.resize(kOverlay);
        window.setColor(QColor(0xd8, 0xdd, 0xe6));
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Cadro/Overlay/DesktopOverlayView.qml")));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        root.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{"desktop", QVariant::fromValue(desktop.get())}, {"overlay", QVariant::fromValue<QObject *>(nullptr)}})));
        ASSERT_TRUE(root) << component.errorString().toStdString();
        root->setParentItem(window.contentItem());
        root->setSize(kOverlay);
        window.show();
        ASSERT_TRUE(waitUntil([&] { return window.isExposed(); }));
    }

    void TearDown() override
    {
        root.reset();
        DesktopTest::TearDown();
    }

    QQuickItem *item(const char *name) const { return root->findChild<QQuickItem *>(QString::fromLatin1(name)); }
    // An item's frame in the root's (the overlay's) coordinates, or an empty one when it
    // is not shown.
    QRectF frameOf(const char *name) const
    {
        const QQuickItem *found = item(name);
        if (!found || !found->isVisible())
            return {};
        return found->mapRectToItem(root.get(), QRectF(0, 0, found->width(), found->height()));
    }
    // Waits for the item's frame to settle where it is expected.
    ::testing::AssertionResult settlesAt(const char *name, const QRectF &expected)
    {
        if (waitUntil([&] { return frameOf(name) == expected; }))
            return ::testing::AssertionSuccess();
        const QRectF r = frameOf(name);
        return ::testing::AssertionFailure() << name << " at " << r.x() << "," << r.y() << " " << r.width() << "x"
                                             << r.height();
    }
    // The bar's frame once its width has settled: a new content glides the bar's middle
    // to its width, and the bar's own width follows it at every step.
    QRectF settledBar() const
    {
        const QQuickItem *content = item("barContent");
        const bool settled = content && waitUntil([&] {
            const auto *shown = content->property("currentItem").value<QQuickItem *>();
            return shown && content->width() == shown->implicitWidth();
        });
        return settled ? frameOf("bar") : QRectF();
    }
    bool regionsHold(const QRectF &frame) const { return desktop->hitRegions().contains(frame); }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
};

} // namespace

TEST_F(DesktopOverlayViewTest, TheBarRestsBelowTheTopOrInTheMiddleWhileCentred)
{
    const QSizeF bar = settledBar().size();
    ASSERT_GT(bar.width(), 0);
    const qreal left = (kOverlay.width() - bar.width()) / 2;
    EXPECT_TRUE(settlesAt("bar", QRectF(QPointF(left, 18), bar)));

    desktop->setBarCentred(true);
    EXPECT_TRUE(settlesAt("bar", QRectF(QPointF(left, 18 + (kOverlay.height() - 18 - bar.height()) / 2), bar)));
    desktop->setBarCentred(false);
    EXPECT_TRUE(settlesAt("bar", QRectF(QPointF(left, 18), bar)));

    // Hidden: the bar stays built; nothing is under it. The coach mark is built when it
    // shows and goes once it has faded; without a meeting the live cards are never built.
    EXPECT_EQ(item("coachMark"), nullptr);
    desktop->setBarHint(BarHint::Start);
    EXPECT_TRUE(waitUntil([&] { return item("coachMark") && item("coachMark")->isVisible(); }));
    desktop->setMode(DesktopMode::Hidden);
    EXPECT_TRUE(waitUntil([&] { return item("coachMark") == nullptr; }));
    EXPECT_EQ(item("liveDropdowns"), nullptr);
    EXPECT_FALSE(frameOf("bar").isEmpty());
}

// The panel and onboarding are built when they first show, not with the bar; a panel built
// that late still takes the keyboard and names its controls, and goes with its face.
TEST_F(DesktopOverlayViewTest, ThePanelAndOnboardingAreBuiltWhenFirstShown)
{
    ASSERT_GT(settledBar().width(), 0);
    EXPECT_EQ(item("mainPanel"), nullptr);
    EXPECT_EQ(item("onboardingPanel"), nullptr);

    window.requestActivate();
    desktop->setPanelContent(PanelContent::App);
    desktop->setMode(DesktopMode::Panel);
    ASSERT_TRUE(waitUntil([&] { return item("mainPanel") != nullptr; }));
    EXPECT_EQ(item("onboardingPanel"), nullptr);
    QQuickItem *panel = item("mainPanel");
    EXPECT_TRUE(waitUntil([&] { return panel->hasActiveFocus(); }));
    auto *close = panel->findChild<QQuickItem *>(QStringLiteral("closeButton"));
    ASSERT_NE(close, nullptr);
    QAccessibleInterface *named = QAccessible::queryAccessibleInterface(close);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->text(QAccessible::Name), QStringLiteral("Close"));

    desktop->setPanelContent(PanelContent::Onboarding);
    ASSERT_TRUE(waitUntil([&] { return item("onboardingPanel") != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return frameOf("mainPanel").isEmpty(); }));
}

TEST_F(DesktopOverlayViewTest, TheMainPanelSitsBelowTheBarAtItsWidthAndReportsItsRegion)
{
    desktop->setPanelContent(PanelContent::App);
    desktop->setMode(DesktopMode::Panel);
    QQuickItem *bar = item("bar");
    const QRectF barFrame = settledBar();
    ASSERT_GT(barFrame.width(), 0);
    const qreal top = barFrame.bottom() + 6;
    // As high as its header and page want.
    ASSERT_TRUE(waitUntil([&] { return item("mainPanel") && item("mainPanel")->implicitHeight() > 0; }));
    const qreal height = item("mainPanel")->implicitHeight();
    EXPECT_TRUE(settlesAt("mainPanel", QRectF((kOverlay.width() - barFrame.width()) / 2, top, barFrame.width(), height)));
    EXPECT_TRUE(waitUntil([&] { return regionsHold(frameOf("mainPanel")); }));
    EXPECT_EQ(item("liveDropdowns"), nullptr);

    // The bar's content grows: the panel follows its width.
    bar->setImplicitWidth(barFrame.width() + 60);
    EXPECT_TRUE(settlesAt("mainPanel", QRectF((kOverlay.width() - barFrame.width() - 60) / 2, top,
                                              barFrame.width() + 60, height)));

    // The opacity preview: the sample card at the panel's top, reported although inert;
    // the copy of the slider's row where the settings had it, not reported.
    desktop->setOpacityRowFrame(QRectF(300, 400, 320, 40));
    EXPECT_EQ(item("sampleCard"), nullptr);
    desktop->setPreviewsSuggestionOpacity(true);
    EXPECT_TRUE(waitUntil([&] { return item("sampleCard") && item("sampleCard")->parentItem()->opacity() == 1; }));
    EXPECT_EQ(frameOf("sampleCard").top(), frameOf("mainPanel").top());
    EXPECT_FALSE(item("sampleCard")->isEnabled());
    EXPECT_TRUE(waitUntil([&] { return regionsHold(frameOf("sampleCard")); }));
    EXPECT_TRUE(settlesAt("previewRow", QRectF(290, 390, 340, 60)));
    EXPECT_FALSE(regionsHold(frameOf("previewRow")));
    // The card and the row are built for the preview only, and go once they have faded.
    desktop->setPreviewsSuggestionOpacity(false);
    EXPECT_TRUE(waitUntil([&] { return item("previewRow") == nullptr && item("sampleCard") == nullptr; }));
}

TEST_F(DesktopOverlayViewTest, OnboardingShowsTheHeaderAboveItsPanelInTheMiddle)
{
    desktop->setPanelContent(PanelContent::Onboarding);
    desktop->setMode(DesktopMode::Panel);
    ASSERT_TRUE(waitUntil([&] { return item("onboardingPanel") != nullptr; }));
    EXPECT_FALSE(item("bar")->isVisible());
    EXPECT_TRUE(item("panelHeader")->isVisible());
    // The welcome page's panel: 640 wide, as high as the page.
    ASSERT_TRUE(waitUntil([&] { return item("onboardingPanel")->height() > 0; }));
    const qreal height = item("onboardingPanel")->height();
    const qreal header = frameOf("panelHeader").height();
    const qreal stack = header + (header > 0 ? 6 : 0) + height;
    EXPECT_TRUE(settlesAt("onboardingPanel", QRectF((kOverlay.width() - 640) / 2,
                                                    18 + (kOverlay.height() - 18 - stack) / 2 + stack - height, 640,
                                                    height)));
    const QRectF panel = frameOf("onboardingPanel");
    EXPECT_TRUE(waitUntil([&] { return regionsHold(panel); }));

    // Back to the bar: the panel goes.
    desktop->setMode(DesktopMode::Bar);
    EXPECT_TRUE(waitUntil([&] { return frameOf("onboardingPanel").isEmpty(); }));
    EXPECT_TRUE(waitUntil([&] { return !regionsHold(panel); }));
}

TEST_F(DesktopOverlayViewTest, WhileAnUpdateIsRequiredNothingReactsButTheRegionsStay)
{
    desktop->setPanelContent(PanelContent::App);
    desktop->setMode(DesktopMode::Panel);
    const QRectF bar = settledBar();
    ASSERT_GT(bar.width(), 0);
    ASSERT_TRUE(waitUntil([&] { return item("mainPanel") && item("mainPanel")->implicitHeight() > 0; }));
    const QRectF panel((kOverlay.width() - bar.width()) / 2, bar.bottom() + 6, bar.width(),
                       item("mainPanel")->implicitHeight());
    ASSERT_TRUE(settlesAt("mainPanel", panel));
    requireUpdate();
    EXPECT_TRUE(waitUntil([&] { return regionsHold(panel); }));
}

// Signed in, so the idle bar shows Start; an update required from the first frame.
TEST_F(DesktopOverlayViewTest, WhileAnUpdateIsRequiredTheBarLooksAsAlwaysAndTakesNoHoverOrClick)
{
    restore(true);
    requireUpdate();
    desktop->setMode(DesktopMode::Bar);
    QQuickItem *start = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (start = item("startButton")) && start->isVisible(); }));
    ASSERT_TRUE(waitUntil([&] { return regionsHold(frameOf("bar")); }));
    // Not dimmed: every control keeps its look.
    EXPECT_TRUE(start->isEnabled());
    EXPECT_EQ(start->opacity(), 1.0);

    // The pointer as the window system hands it over: a move onto Start, then a click.
    const QPointF centre = start->mapToScene(QPointF(start->width() / 2, start->height() / 2));
    const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, centre, window.mapToGlobal(centre), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    };
    send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    // The press went nowhere: the meeting does not start and nothing lights up or explains
    // itself. (Measured after the click, which any reaction would have come with.)
    EXPECT_FALSE(desktop->live().starting());
    EXPECT_EQ(livePhase(), LivePhase::Kind::Idle);
    EXPECT_FALSE(start->property("hovered").toBool());
    for (const QObject *tip : root->findChildren<QObject *>()) {
        if (tip->inherits("QQuickToolTip")) {
            EXPECT_FALSE(tip->property("visible").toBool()) << tip->property("text").toString().toStdString();
        }
    }
}

TEST_F(DesktopOverlayViewTest, ALiveMeetingDropsItsCardUnderTheBar)
{
    liveLive();
    sockets->made.back()->serverSends(
        R"({"type":"signal","id":"c1","signal_type":"suggestion","suggestion":"Ask what a delay would cost them",)"
        R"("context":"They said the launch slipped twice this year."})");
    ASSERT_TRUE(waitUntil([&] { return desktop->live().dropID() == "c1"; }));
    ASSERT_TRUE(waitUntil([&] { return !frameOf("dropCard").isEmpty(); }));
    const QRectF bar = settledBar();
    // Its height follows its text as that lays out, so only its place and width are fixed.
    const QPointF under((kOverlay.width() - 420) / 2, bar.bottom() + 6);
    EXPECT_TRUE(waitUntil([&] {
        const QRectF card = frameOf("dropCard");
        return card.topLeft() == under && card.width() == 420;
    })) << "dropCard at " << frameOf("dropCard").x() << "," << frameOf("dropCard").y() << " width "
        << frameOf("dropCard").width();
    const QRectF card = frameOf("dropCard");
    EXPECT_TRUE(waitUntil([&] { return regionsHold(card); }));

    QDir().mkpath(QStringLiteral(CADRO_SNAPSHOT_DIR));
    const QImage shot = window.grabWindow();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.copy(0, 0, kOverlay.width(), 300).save(QStringLiteral(CADRO_SNAPSHOT_DIR "/overlay-live-drop.png")));

    // Expanded, the live panel takes the card's place and reports itself.
    desktop->live().setExpanded(true);
    ASSERT_TRUE(waitUntil([&] { return !frameOf("livePanel").isEmpty(); }));
    EXPECT_TRUE(frameOf("dropCard").isEmpty());
    EXPECT_TRUE(waitUntil([&] { return regionsHold(frameOf("livePanel")); }));
    EXPECT_FALSE(regionsHold(card));
}

TEST_F(DesktopOverlayViewTest, EachSuggestionThatTakesTheDropCardIsReportedWhenItShows)
{
    liveLive();
    const auto sent = [&] {
        QStringList reports;
        for (const QString &text : sockets->made.back()->texts)
            if (text.contains(QStringLiteral("signal_rendered")))
                reports.append(text);
        return reports;
    };
    // Three suggestions in turn, each replacing the one on the shown card: each is a new
    // card, reported as soon as it shows (no time passes on the live clock in between),
    // and none again when the panel later lists them all.
    QStringList expected;
    for (const QString &id : {QStringLiteral("d1"), QStringLiteral("d2"), QStringLiteral("d3")}) {
        SCOPED_TRACE(id.toStdString());
        sockets->made.back()->serverSends(
            QStringLiteral(R"({"type":"signal","id":"%1","suggestion":"Ask about %1",)"
                           R"("timing":{"version":1,"correlation_id":"c-%1"}})")
                .arg(id));
        ASSERT_TRUE(waitUntil([&] { return desktop->live().dropID() == id && !frameOf("dropCard").isEmpty(); }));
        expected.append(*LiveMessages::signalRendered("c-" + id, 0, id, 1));
        EXPECT_TRUE(waitUntil([&] { return sent() == expected; })) << sent().join('\n').toStdString();
        clock->advance(std::chrono::milliseconds(1500));
    }
    desktop->live().setExpanded(true);
    ASSERT_TRUE(waitUntil([&] { return !frameOf("livePanel").isEmpty(); }));
    EXPECT_EQ(sent(), expected);
}
