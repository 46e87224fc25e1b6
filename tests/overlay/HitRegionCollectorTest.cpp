// The hit-region collector over a real window (offscreen): which items it takes, in which
// coordinates and order, and that an unchanged list is not handed over again.
#include "tests/shell/DesktopFixture.h"

#include "Cadro/overlay/HitRegionCollector.h"
#include "Cadro/toolkit/HitRegion.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqml.h>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

using namespace cadro;
using namespace cadro::test;
using overlay::HitRegionCollector;

namespace {

// The root sits 5 right and 7 down in the window: regions are in its coordinates, not the
// window's.
const char *const kScene = R"(
import QtQuick
import QtQuick.Controls.Basic
import Cadro.Toolkit
import Cadro.Overlay

Item {
    id: root
    x: 5; y: 7; width: 400; height: 300
    property alias collector: collector
    property alias menu: menu
    property alias card: card
    property alias moving: moving
    property alias tip: tip

    HitRegionCollector { id: collector; space: root }

    Rectangle { id: card; x: 10; y: 20; width: 100; height: 30; HitRegion.enabled: true }
    Item {
        x: 50; y: 100; width: 200; height: 100
        Rectangle { x: 4; y: 6; width: 20; height: 10; HitRegion.enabled: true
            Rectangle { x: 1; y: 1; width: 5; height: 5; HitRegion.enabled: true }
        }
        Rectangle { x: 40; width: 20; height: 10; visible: false; HitRegion.enabled: true }
        Rectangle { x: 80; width: 20; height: 10; HitRegion.enabled: false }
        Rectangle { x: 120; width: 20; height: 10 }
        Rectangle { x: 160; width: 0; height: 10; HitRegion.enabled: true }
    }
    Rectangle { id: moving; x: 300; y: 0; width: 10; height: 10; HitRegion.enabled: true }
    Popup { id: menu; x: 20; y: 60; width: 80; height: 40; enter: null; exit: null }
    ToolTip { id: tip; x: 200; y: 200; width: 50; height: 20; text: "Tip"; enter: null; exit: null }
}
)";

class HitRegionCollectorTest : public DesktopTest {
public:
    void SetUp() override
    {
        DesktopTest::SetUp();
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        build();
        window.resize(420, 320);
        QQmlComponent component(&engine);
        component.setData(kScene, QUrl(QStringLiteral("qrc:/HitRegionScene.qml")));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        root.reset(qobject_cast<QQuickItem *>(component.create()));
        ASSERT_TRUE(root);
        root->setParentItem(window.contentItem());
        collector = root->property("collector").value<HitRegionCollector *>();
        ASSERT_TRUE(collector);
    }

    void TearDown() override
    {
        root.reset();
        DesktopTest::TearDown();
    }

    QObject *child(const char *name) const { return root->property(name).value<QObject *>(); }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    HitRegionCollector *collector = nullptr;
};

const QRectF kCard(10, 20, 100, 30);
const QRectF kNested(54, 106, 20, 10);
const QRectF kInner(55, 107, 5, 5);
const QRectF kMoving(300, 0, 10, 10);
const QRectF kMenu(20, 60, 80, 40);

} // namespace

TEST_F(HitRegionCollectorTest, TakesVisibleMarkedItemsAndOpenPopupsInTreeOrderAndHandsOverOnlyChanges)
{
    // A marked item of the window outside the root is not the root's to report.
    QQuickItem outside(window.contentItem());
    outside.setSize(QSizeF(30, 30));
    qobject_cast<toolkit::HitRegion *>(qmlAttachedPropertiesObject<toolkit::HitRegion>(&outside))->setEnabled(true);

    QSignalSpy handedOver(collector, &HitRegionCollector::regionsChanged);
    collector->setDesktop(desktop.get());
    // Marked and visible, nested marks included, in the root's coordinates; hidden,
    // unmarked, switched-off and empty items are left out.
    const QList<QRectF> marked{kCard, kNested, kInner, kMoving};
    EXPECT_EQ(desktop->hitRegions(), marked);
    EXPECT_EQ(handedOver.size(), 1);

    collector->collect();
    collector->collect();
    EXPECT_EQ(handedOver.size(), 1) << "the same list again is not handed over";

    // An open popup joins; a tooltip takes no clicks and stays out.
    QMetaObject::invokeMethod(child("menu"), "open");
    QMetaObject::invokeMethod(child("tip"), "open");
    ASSERT_TRUE(child("tip")->property("visible").toBool());
    collector->collect();
    EXPECT_EQ(desktop->hitRegions(), marked + QList<QRectF>{kMenu});

    child("card")->setProperty("visible", false);
    QMetaObject::invokeMethod(child("menu"), "close");
    collector->collect();
    EXPECT_EQ(desktop->hitRegions(), (QList<QRectF>{kNested, kInner, kMoving}));
    EXPECT_EQ(handedOver.size(), 3);
}

TEST_F(HitRegionCollectorTest, FollowsTheFramesOfAShownWindow)
{
    collector->setDesktop(desktop.get());
    window.show();
    ASSERT_TRUE(waitUntil([&] { return window.isExposed(); }));

    QSignalSpy changed(desktop.get(), &shell::DesktopController::hitRegionsChanged);
    child("moving")->setProperty("y", 40);
    ASSERT_TRUE(changed.wait());
    EXPECT_EQ(desktop->hitRegions().value(3), kMoving.translated(0, 40));
}
