// The tray icon on a real tray host (trayer, started by scripts/with-test-services.sh on
// the Xvfb display): the icon shows, a right click opens the menu it builds on opening,
// and choosing an entry with the pointer runs it; hiding the bar that way puts the
// notice under the icon.
#include "Cadro/shell/HiddenBarNotice.h"
#include "Cadro/shell/StatusItem.h"
#include "tests/shell/DesktopFixture.h"
#include "tests/support/Wait.h"

#include <QMenu>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Cadro_ToolkitPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_ShellPlugin)

using namespace cadro;
using namespace cadro::test;
using shell::HiddenBarNotice;
using shell::StatusItem;

namespace {

void pointerClick(QPoint at, int button)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                 QStringLiteral("click"), QString::number(button)}),
              0);
}

class TrayHostTest : public DesktopTest {
public:
    TrayHostTest() { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }
    void TearDown() override
    {
        item.reset();
        DesktopTest::TearDown();
    }
    QQmlEngine engine;
    std::unique_ptr<StatusItem> item;
};

TEST_F(TrayHostTest, MenuOpensFromTheIconAndItsEntriesRun)
{
    ASSERT_TRUE(waitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }))
        << "no tray host: run under scripts/with-test-services.sh";
    build();
    restore(true);
    item = std::make_unique<StatusItem>(*desktop, std::make_unique<HiddenBarNotice>(&engine, clock));
    // Until the host has taken the icon in, it stands at the screen's origin.
    ASSERT_TRUE(waitUntil([&] { return item->iconAnchor() && item->iconAnchor()->x() > 0; }))
        << "the host tells where the icon is";
    const QRect icon = *item->iconAnchor();

    QSignalSpy rebuilt(item.get(), &StatusItem::menuRebuilt);
    pointerClick(icon.center(), 3);
    ASSERT_TRUE(waitUntil([&] { return item->menu().isVisible(); }));
    EXPECT_GE(rebuilt.count(), 1) << "built again as it opened";

    QAction *hide = nullptr;
    for (QAction *action : item->menu().actions()) {
        if (action->text() == QStringLiteral("Hide Bar"))
            hide = action;
    }
    ASSERT_NE(hide, nullptr);
    const QRect entry = item->menu().actionGeometry(hide);
    pointerClick(item->menu().mapToGlobal(entry.center()), 1);
    ASSERT_TRUE(waitUntil([&] { return desktop->mode() == DesktopMode::Hidden; }));

    QQuickWindow *notice = item->notice()->window();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->property("pointsAtIcon").toBool());
    EXPECT_EQ(notice->y(), icon.y() + icon.height() + 6 - 16) << "hanging 6 below the icon";
    EXPECT_LE(notice->x() + notice->width(), icon.center().x() + 41 + 1);
    EXPECT_TRUE(waitUntil([&] { return notice->isExposed(); }));
}

} // namespace
