// The tray adapter over a real desktop controller on the fake service: the menu it
// builds, the commands its entries run and the notice it shows when the bar hides.
#include "Cadro/shell/HiddenBarNotice.h"
#include "Cadro/shell/StatusItem.h"
#include "tests/shell/DesktopFixture.h"
#include "tests/support/Wait.h"

#include <QMenu>
#include <QSignalSpy>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSystemTrayIcon>
#include <QtQml/qqmlextensionplugin.h>

// Plugins linked in statically are dropped unless something refers to them. The macro makes that
// reference, and it stands outside any namespace because it declares symbols at global scope.
Q_IMPORT_QML_PLUGIN(Cadro_ToolkitPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_ShellPlugin)

using namespace cadro;
using namespace cadro::test;
using shell::HiddenBarNotice;
using shell::StatusItem;

namespace {

class StatusItemTest : public DesktopTest {
public:
    // Modules compiled into the application's resources live under this prefix, so the engine
    // needs it to resolve their imports.
    StatusItemTest() { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    // Dereferences desktop, so every test calls build() first. The notice moves into the item, and
    // tests reach it afterwards through item->notice().
    void makeItem()
    {
        auto notice = std::make_unique<HiddenBarNotice>(&engine, clock);
        item = std::make_unique<StatusItem>(*desktop, std::move(notice));
        // Quitting is only counted here, so triggering the Quit entry leaves the test process
        // running.
        item->quit = [this] { ++quits; };
    }

    void TearDown() override
    {
        // The item was built on *desktop and its notice on the engine and the clock, so it goes
        // first, before the base class takes down its own objects.
        item.reset();
        DesktopTest::TearDown();
    }

    // Flattens a menu into one string per action, which lets a test compare its whole content and
    // order at once. The text is the raw action text, so an escaped ampersand shows up as two.
    QStringList texts(const QMenu &menu) const
    {
        QStringList out;
        for (QAction *a : menu.actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }

    // Finds a top-level entry by its exact text and returns null if there is none; submenus are
    // not searched. Look the entry up again after each rebuild, because a rebuild deletes the
    // actions handed out before.
    QAction *action(const QString &text) const
    {
        for (QAction *a : item->menu().actions()) {
            if (a->text() == text)
                return a;
        }
        return nullptr;
    }

    // Declared before item, so it is destroyed after it even without the reset in TearDown().
    QQmlEngine engine;
    std::unique_ptr<StatusItem> item;
    int quits = 0;
};

TEST_F(StatusItemTest, EveryBuildReplacesTheActionsOfTheLast)
{
    build();
    restore(true);
    makeItem();
    // Passing true builds the menu as for an opening, which also asks for the meetings. No reply
    // has been handled by the time of the checks below, so the submenu holds only its loading
    // line.
    item->rebuildMenu(true);
    EXPECT_EQ(texts(item->menu()).first(), "CADRO");
    EXPECT_EQ(texts(*item->recentMenu()), QStringList{"Loading\u2026"});
    // A QPointer turns null when its object is deleted, so the old action can be tested later
    // without touching freed memory.
    QPointer<QAction> first = action("Settings\u2026");
    ASSERT_TRUE(first);

    item->rebuildMenu(true);
    // The old actions need not be gone when rebuildMenu() returns, only once settle() has run.
    settle();
    EXPECT_FALSE(first) << "the first build's actions are gone";
    ASSERT_NE(action("Settings\u2026"), nullptr);
    action("Settings\u2026")->trigger();
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);
    EXPECT_EQ(desktop->appPanel().section(), Section::Settings);

    action("Quit CADRO")->trigger();
    EXPECT_EQ(quits, 1);
}

// Developer mode changes nothing in the application outside the settings page.
TEST_F(StatusItemTest, DeveloperModeLeavesTheMenuAlone)
{
    build();
    restore(true);
    makeItem();
    item->rebuildMenu(false);
    const QStringList plain = texts(item->menu());
    service.enqueue("GET", "/profile", profileReply(userJson(7), QJsonObject{{"developer_mode", true}}));
    QCoro::waitFor(desktop->auth().restoreSession());
    // Without this check the comparison below could pass simply because the profile never arrived.
    ASSERT_EQ(desktop->auth().state().profile()->developerMode, true);
    item->rebuildMenu(false);
    EXPECT_EQ(texts(item->menu()), plain);
}

TEST_F(StatusItemTest, StateChangesBuildTheMenuAgainWithoutOpening)
{
    build();
    restore(false);
    makeItem();
    // Nothing has called rebuildMenu() yet: the item already holds a menu once it is constructed.
    EXPECT_EQ(texts(item->menu()), (QStringList{"Hide Bar", "Get Started\u2026", "-", "Quit CADRO"}));

    service.enqueue("GET", "/profile", profileReply(userJson(7)));
    store->put(QStringLiteral("A1"), QStringLiteral("R1"));
    QCoro::waitFor(desktop->auth().restoreSession());
    // The rebuild follows from the sign-in and not from a call here, hence the polling. value(0)
    // yields an empty string for an empty list, so it can be read at any moment.
    ASSERT_TRUE(waitUntil([&] { return texts(item->menu()).value(0) == "CADRO"; }));
    EXPECT_EQ(service.requestCount("GET", "/sessions"), 0) << "only opening the menu reloads the meetings";
}

TEST_F(StatusItemTest, AFinishedSignedOutUserIsOfferedSignIn)
{
    build();
    restore(false);
    makeItem();
    desktop->onboarding().markFinished();
    // Entry 0 is the bar toggle, so the onboarding entry is at index 1.
    ASSERT_TRUE(waitUntil([&] { return texts(item->menu()).value(1) == "Sign In\u2026"; }));

    action("Sign In\u2026")->trigger();
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);
    // The step alone does not tell signing in from signing up, so the account mode is checked as
    // well.
    EXPECT_EQ(desktop->onboarding().step(), Step::CreateAccount);
    EXPECT_EQ(desktop->accountMode(), onboarding::AccountMode::SignIn);
    // The step's move settles.
    clock->advance(std::chrono::seconds(1));
}

TEST_F(StatusItemTest, EntriesRunTheControllersTransitions)
{
    build();
    restore(true);
    makeItem();
    item->rebuildMenu(true);

    action("Hide Bar")->trigger();
    EXPECT_EQ(desktop->mode(), DesktopMode::Hidden);
    // The toggle's text follows the mode, and the menu is renewed by the mode change itself, so
    // "Show Bar" can be looked up only after settling.
    settle();
    ASSERT_NE(action("Show Bar"), nullptr);
    action("Show Bar")->trigger();
    EXPECT_EQ(desktop->mode(), DesktopMode::Bar);

    item->rebuildMenu(true);
    action("Home\u2026")->trigger();
    EXPECT_EQ(desktop->appPanel().section(), Section::Home);
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);

    // Runs the command directly, since no entry for this meeting is in the menu. The panel must
    // end with exactly one route on its path.
    item->perform({shell::StatusCommand::Kind::OpenMeeting, QStringLiteral("m-1")});
    EXPECT_EQ(desktop->appPanel().section(), Section::Sessions);
    EXPECT_EQ(desktop->appPanel().path(), QList{panel::AppRoute::sessionDetail("m-1")});

    item->rebuildMenu(true);
    action("Sign Out")->trigger();
    EXPECT_FALSE(desktop->isSignedIn());
    settle();
    EXPECT_EQ(texts(item->menu()).value(1), "Get Started\u2026");
}

TEST_F(StatusItemTest, LiveSessionTurnsTheIconRedAndOffersToEnd)
{
    build();
    restore(true);
    makeItem();
    EXPECT_EQ(item->trayIcon().toolTip(), "CADRO");
    liveLive();
    EXPECT_EQ(item->trayIcon().toolTip(), "CADRO: session live");
    item->rebuildMenu(true);
    // While a session is live, neither a second one nor signing out is possible; both entries stay
    // in the menu but are disabled.
    EXPECT_FALSE(action("Start Sales Session")->isEnabled());
    EXPECT_FALSE(action("Sign Out")->isEnabled());
    ASSERT_NE(action("End Session"), nullptr);
    EXPECT_EQ(action("End Session")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
}

// The submenu shows what the panel model holds, and opening the menu asks the model for
// the meetings list, which it fetches only when 30 s have passed since the last one.
TEST_F(StatusItemTest, RecentMeetingsLoadOnOpeningAndRefillInPlace)
{
    build();
    restore(true);
    makeItem();
    // 10,860 seconds is one minute past three hours, so the label stays at "3 hr. ago" for another
    // 59 minutes of real time.
    const QDateTime started = QDateTime::currentDateTimeUtc().addSecs(-3 * 3600 - 60);
    // The first meeting has ampersands to escape and 1500 seconds, shown as 25 min. The second
    // lacks title, start and duration, so it falls back to its mode's name, no date and 0s.
    const QString list = QStringLiteral(R"([{"id":"m1","mode":"sales","title":"Q&A with Smith & Co","started_at":"%1",)"
                                        R"("duration_seconds":1500},{"id":"m2","mode":"coldcalling"}])")
                             .arg(started.toString(Qt::ISODate));
    // Holding the reply back keeps the first load pending, so the loading line can be seen before
    // the list replaces it.
    auto hold = service.enqueueHeld("GET", "/sessions", FakeReply(200, list.toUtf8()));
    QSignalSpy refilled(item.get(), &StatusItem::recentMeetingsRefilled);

    item->rebuildMenu(true);
    QPointer<QMenu> submenu = item->recentMenu();
    EXPECT_EQ(texts(*submenu), QStringList{"Loading…"});
    ASSERT_TRUE(hold->waitForArrivals(1));
    hold->release();
    ASSERT_TRUE(waitUntil([&] { return refilled.count() == 1; }));
    ASSERT_TRUE(submenu) << "the open submenu is filled again, not replaced";
    EXPECT_EQ(texts(*submenu), (QStringList{"Q&&A with Smith && Co · 3 hr. ago · 25 min",
                                            "Cold call session · 0s", "-", "All Meetings…"}));

    // 29 seconds is still under the limit: the submenu is refilled and the signal fires, but no
    // second request goes out.
    clock->advance(std::chrono::seconds(29));
    item->rebuildMenu(true);
    ASSERT_TRUE(waitUntil([&] { return refilled.count() == 2; }));
    EXPECT_EQ(service.requestCount("GET", "/sessions"), 1) << "fresh enough";

    // This brings the total to exactly 30 seconds, which already counts as stale, so the next
    // opening does fetch.
    clock->advance(std::chrono::seconds(1));
    service.enqueue("GET", "/sessions", FakeReply::error(503, "Busy"));
    item->rebuildMenu(true);
    ASSERT_TRUE(waitUntil([&] { return refilled.count() == 3; }));
    EXPECT_EQ(service.requestCount("GET", "/sessions"), 2);
    // The four lines are two meetings, the separator and "All Meetings…".
    EXPECT_EQ(texts(*item->recentMenu()).size(), 4) << "a failed reload keeps the list";

    item->recentMenu()->actions().at(0)->trigger();
    EXPECT_EQ(desktop->appPanel().section(), Section::Sessions);
    EXPECT_EQ(desktop->appPanel().path(), QList{panel::AppRoute::sessionDetail("m1")});
}

TEST_F(StatusItemTest, FailedFirstLoadSaysSo)
{
    build();
    restore(true);
    makeItem();
    // With no earlier list to fall back on, the failure itself becomes the submenu's only line.
    service.enqueue("GET", "/sessions", FakeReply::error(500, "Server down"));
    QSignalSpy refilled(item.get(), &StatusItem::recentMeetingsRefilled);
    item->rebuildMenu(true);
    ASSERT_TRUE(waitUntil([&] { return refilled.count() == 1; }));
    EXPECT_EQ(texts(*item->recentMenu()), QStringList{"Couldn’t load meetings"});
}

TEST_F(StatusItemTest, HidingTheBarShowsTheNoticeAndShowingItDismissesIt)
{
    build();
    restore(true);
    makeItem();
    HiddenBarNotice *notice = item->notice();

    desktop->hideBar();
    ASSERT_NE(notice->window(), nullptr);
    EXPECT_FALSE(notice->window()->property("pointsAtIcon").toBool()) << "the offscreen platform has no tray";
    desktop->showBar();
    // Checked without settling, so the window has to be released within showBar() itself.
    EXPECT_EQ(notice->window(), nullptr) << "removed at once";

    desktop->hideBar();
    ASSERT_NE(notice->window(), nullptr);
    // Called by name through the meta-object, as QML does, so showBar must stay invokable under
    // this name.
    QMetaObject::invokeMethod(notice, "showBar");
    EXPECT_EQ(desktop->mode(), DesktopMode::Bar);
    EXPECT_EQ(notice->window(), nullptr);
    // The window may not linger in a fade either once the bar is back.
    EXPECT_EQ(notice->fadingCount(), 0);
}

} // namespace
