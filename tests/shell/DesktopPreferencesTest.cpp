/*
 * Checks how the desktop controller takes its preferences from the store, writes them back and
 * passes changes on to its signals, the overlay and the alerts. A test puts stored values in
 * `defaults` first, calls build(), then uses the setters and compares three things: what the
 * controller answers, what the store holds and which calls the overlay recorded. start() is not
 * called here, so no session restore runs and the mode and overlay calls come from the built
 * controller alone.
 */
#include "tests/shell/DesktopFixture.h"

#include <QFile>
#include <QSignalSpy>

#include <cmath>

using namespace cadro;
using namespace cadro::test;
using shell::BarTheme;
using shell::DesktopController;

namespace {

// Adds nothing to the base fixture but a suite name of its own. Googletest makes a new object for
// each test, so each one begins with an empty folder and a new fake service.
class DesktopPreferencesTest : public DesktopTest {};

TEST_F(DesktopPreferencesTest, FirstStartGivesTheDefaultsAndWritesNothing)
{
    // The preferences file does not exist yet, so everything read below is a default.
    build();
    EXPECT_EQ(desktop->mode(), DesktopMode::Bar);
    EXPECT_EQ(desktop->panelContent(), PanelContent::Onboarding);
    EXPECT_EQ(desktop->accountMode(), onboarding::AccountMode::Create);
    EXPECT_EQ(desktop->onboardingPurpose(), shell::OnboardingPurpose::SetUp);
    EXPECT_EQ(desktop->barHint(), std::nullopt);
    EXPECT_FALSE(desktop->barCentred());
    EXPECT_TRUE(desktop->visibleInScreenShare());
    EXPECT_TRUE(desktop->barShortcuts().isEmpty());
    // Fully opaque is the default, which is why assigning 1.0 in a later test counts as no change.
    EXPECT_EQ(desktop->suggestionOpacity(), 1.0);
    EXPECT_FALSE(desktop->previewsSuggestionOpacity());
    EXPECT_EQ(desktop->opacityRowFrame(), std::nullopt);
    EXPECT_EQ(desktop->barTheme(), BarTheme::Dark);
    EXPECT_FALSE(desktop->profileEdit().has_value());
    // Nothing was sent and nothing was written back.
    EXPECT_TRUE(service.requests().isEmpty());
    // contains() tells a missing key from one that holds its default, so a controller that stored
    // defaults while reading them would fail here.
    for (const QString &key : {DesktopController::kVisibleInScreenShareKey, DesktopController::kBarShortcutsKey,
                               DesktopController::kSuggestionOpacityKey, DesktopController::kThemeKey})
        EXPECT_FALSE(defaults->contains(key)) << key.toStdString();
    // Attaching the overlay in build() sends it nothing by itself.
    EXPECT_TRUE(overlay->calls.isEmpty());
}

// What is stored, how it reads. A value of the wrong type reads as the default.
struct StoredCase {
    // Also becomes the name of the case's preferences file, so it must be usable as a file name,
    // and two cases with one name would share a file.
    const char *name;
    // Runs on the case's store before the controller is built over it; `check` runs after.
    std::function<void(UserDefaults &)> store;
    std::function<void(const DesktopController &)> check;
};

// Each case stores one value, builds a controller over it and checks the one property that reads
// it.
TEST_F(DesktopPreferencesTest, StoredValuesReadByTheirTypeRules)
{
    // Wraps the numbers as qint64, the form in which the stored shortcuts are compared elsewhere
    // in these tests.
    const auto ints = [](std::initializer_list<qint64> values) {
        QVariantList list;
        for (qint64 v : values)
            list.append(QVariant(v));
        return list;
    };
    // The theme must match exactly: "light" gives Light, but "Light" falls back to Dark. Shortcuts
    // [3, 1] give only Setups, which is stored as 3, because 1 is left out. An opacity may be
    // stored as a whole number, so 0 reads as 0.0, while the text "0.4" gives the default 1.0. In
    // the same way the text "false" leaves the screen-share setting at its default, true.
    const QList<StoredCase> cases{
        {"theme light", [](UserDefaults &d) { d.setString(DesktopController::kThemeKey, "light"); },
         [](const DesktopController &c) { EXPECT_EQ(c.barTheme(), BarTheme::Light); }},
        {"theme Light", [](UserDefaults &d) { d.setString(DesktopController::kThemeKey, "Light"); },
         [](const DesktopController &c) { EXPECT_EQ(c.barTheme(), BarTheme::Dark); }},
        {"theme not text", [](UserDefaults &d) { d.setBoolean(DesktopController::kThemeKey, true); },
         [](const DesktopController &c) { EXPECT_EQ(c.barTheme(), BarTheme::Dark); }},
        {"shortcuts [3, 1]", [&](UserDefaults &d) { d.setList(DesktopController::kBarShortcutsKey, ints({3, 1})); },
         [](const DesktopController &c) { EXPECT_EQ(c.barShortcuts(), QList<Section>{Section::Setups}); }},
        {"shortcuts [7]", [&](UserDefaults &d) { d.setList(DesktopController::kBarShortcutsKey, ints({7})); },
         [](const DesktopController &c) { EXPECT_TRUE(c.barShortcuts().isEmpty()); }},
        {"shortcuts with text", [&](UserDefaults &d) {
             // The number 1 is left out even in a proper list, so the empty result shows that the
             // text "3" is not turned into the number 3.
             d.setList(DesktopController::kBarShortcutsKey, {QVariant(qint64(1)), QVariant(QStringLiteral("3"))});
         },
         [](const DesktopController &c) { EXPECT_TRUE(c.barShortcuts().isEmpty()); }},
        {"shortcuts not a list", [](UserDefaults &d) { d.setInteger(DesktopController::kBarShortcutsKey, 3); },
         [](const DesktopController &c) { EXPECT_TRUE(c.barShortcuts().isEmpty()); }},
        {"visible false", [](UserDefaults &d) { d.setBoolean(DesktopController::kVisibleInScreenShareKey, false); },
         [](const DesktopController &c) { EXPECT_FALSE(c.visibleInScreenShare()); }},
        {"visible as text", [](UserDefaults &d) { d.setString(DesktopController::kVisibleInScreenShareKey, "false"); },
         [](const DesktopController &c) { EXPECT_TRUE(c.visibleInScreenShare()); }},
        {"opacity 0.4", [](UserDefaults &d) { d.setNumber(DesktopController::kSuggestionOpacityKey, 0.4); },
         [](const DesktopController &c) { EXPECT_EQ(c.suggestionOpacity(), 0.4); }},
        {"opacity whole number", [](UserDefaults &d) { d.setInteger(DesktopController::kSuggestionOpacityKey, 0); },
         [](const DesktopController &c) { EXPECT_EQ(c.suggestionOpacity(), 0.0); }},
        {"opacity as text", [](UserDefaults &d) { d.setString(DesktopController::kSuggestionOpacityKey, "0.4"); },
         [](const DesktopController &c) { EXPECT_EQ(c.suggestionOpacity(), 1.0); }},
    };
    for (const StoredCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A file for each case keeps one case's key from being read by the next.
        defaults = std::make_shared<UserDefaults>(dir.filePath(QStringLiteral("%1.json").arg(c.name)));
        c.store(*defaults);
        build();
        c.check(*desktop);
        // Finishes the controller's requests and queued work before the next case replaces
        // `defaults` and builds again.
        dropDesktop();
    }
}

// Every assignment writes its key; only a change notifies.
TEST_F(DesktopPreferencesTest, AssignmentsWriteEveryTimeAndNotifyOnlyOnChange)
{
    build();
    QSignalSpy visible(desktop.get(), &DesktopController::visibleInScreenShareChanged);
    QSignalSpy opacity(desktop.get(), &DesktopController::suggestionOpacityChanged);
    QSignalSpy theme(desktop.get(), &DesktopController::barThemeChanged);
    QSignalSpy shortcuts(desktop.get(), &DesktopController::barShortcutsChanged);

    // Equal to the default, so there is no signal, yet the key, absent until now, is written.
    desktop->setSuggestionOpacity(1.0);
    EXPECT_EQ(opacity.count(), 0);
    EXPECT_EQ(defaults->number(DesktopController::kSuggestionOpacityKey), 1.0);
    desktop->setSuggestionOpacity(0.6);
    EXPECT_EQ(opacity.count(), 1);
    EXPECT_EQ(defaults->number(DesktopController::kSuggestionOpacityKey), 0.6);
    // Not a number: always a change, and never stored.
    desktop->setSuggestionOpacity(std::nan(""));
    desktop->setSuggestionOpacity(std::nan(""));
    // NaN is unequal even to itself, so the second assignment is a change as well: 1 + 2 = 3
    // signals. The store keeps the last real number, 0.6.
    EXPECT_EQ(opacity.count(), 3);
    EXPECT_EQ(defaults->number(DesktopController::kSuggestionOpacityKey), 0.6);

    desktop->setVisibleInScreenShare(true);
    EXPECT_EQ(visible.count(), 0);
    EXPECT_EQ(defaults->boolean(DesktopController::kVisibleInScreenShareKey), true);

    // The theme also reaches the overlay on every assignment.
    desktop->setBarTheme(BarTheme::Dark);
    EXPECT_EQ(theme.count(), 0);
    EXPECT_EQ(defaults->string(DesktopController::kThemeKey), "dark");
    desktop->setBarTheme(BarTheme::Light);
    EXPECT_EQ(theme.count(), 1);
    EXPECT_EQ(defaults->string(DesktopController::kThemeKey), "light");
    // Two assignments leave two calls although only the second one notified. take() also empties
    // the record, so the next look at it starts afresh.
    EXPECT_EQ(overlay->take(), QStringList({"appearance dark", "appearance light"}));

    // Neither section is allowed as a shortcut, so the list stays empty and nothing is notified,
    // but the empty list is still written.
    desktop->setBarShortcuts({Section::Settings, Section::Home});
    EXPECT_EQ(shortcuts.count(), 0);
    EXPECT_EQ(defaults->list(DesktopController::kBarShortcutsKey), QVariantList());

    // Survives a restart.
    defaults->sync();
    dropDesktop();
    build();
    // The old controller was last given NaN; the new one starts from 0.6, the last value that was
    // stored.
    EXPECT_EQ(desktop->suggestionOpacity(), 0.6);
    EXPECT_EQ(desktop->barTheme(), BarTheme::Light);
}

TEST_F(DesktopPreferencesTest, ToggleBarShortcutKeepsOnlyAllowedSectionsInOrder)
{
    build();
    QSignalSpy changed(desktop.get(), &DesktopController::barShortcutsChanged);
    // Settings is not an allowed shortcut: the request is dropped without a signal.
    desktop->toggleBarShortcut(Section::Settings, true);
    EXPECT_TRUE(desktop->barShortcuts().isEmpty());
    EXPECT_EQ(changed.count(), 0);
    desktop->toggleBarShortcut(Section::Setups, true);
    EXPECT_EQ(desktop->barShortcuts(), QList<Section>{Section::Setups});
    EXPECT_EQ(defaults->list(DesktopController::kBarShortcutsKey), QVariantList{QVariant(qint64(3))});
    // Adding a section that is already there neither doubles it nor notifies.
    desktop->toggleBarShortcut(Section::Setups, true);
    EXPECT_EQ(desktop->barShortcuts(), QList<Section>{Section::Setups});
    desktop->toggleBarShortcut(Section::Setups, false);
    EXPECT_TRUE(desktop->barShortcuts().isEmpty());
    EXPECT_EQ(defaults->list(DesktopController::kBarShortcutsKey), QVariantList());
    // One signal for adding Setups and one for removing it; the refused Settings and the repeated
    // add count for nothing.
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(DesktopPreferencesTest, ScreenShareSettingReachesTheShownOverlayAtOnce)
{
    build();
    // The built controller is already in bar mode, so the change goes to the overlay without
    // waiting for the next showing.
    desktop->setVisibleInScreenShare(false);
    EXPECT_EQ(overlay->take(), QStringList({"allows capture false", "sharing none"}));
    // Every later showing keeps the window out of captures.
    desktop->hideBar();
    desktop->showBar();
    // "out" comes from hiding, the rest from showing. The sharing is set before "front", so the
    // window does not come forward with a sharing that the setting forbids.
    EXPECT_EQ(overlay->take(), QStringList({"out", "level 25", "sharing none", "front"}));
    desktop->setVisibleInScreenShare(true);
    EXPECT_EQ(overlay->take(), QStringList({"allows capture true", "sharing readable"}));
}

TEST_F(DesktopPreferencesTest, SettingsThatCannotBeSavedAreToldOnceThroughTheAlerts)
{
    // The file's folder is taken by a plain file: no write can succeed.
    QFile blocker(dir.filePath("blocker"));
    // Opening for writing creates the file; it can stay empty, since only its being no folder
    // matters.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    defaults = std::make_shared<UserDefaults>(dir.filePath("blocker/cadro.json"));
    build();
    // Building writes nothing, so there is no failure to tell yet.
    EXPECT_TRUE(alerts->shown.isEmpty());

    desktop->setSuggestionOpacity(0.6);
    desktop->setBarTheme(BarTheme::Light);
    settle();
    // Two settings failed to save, but one alert covers both. This has to be an assertion, because
    // first() below needs a list that is not empty.
    ASSERT_EQ(alerts->shown.size(), 1);
    EXPECT_EQ(alerts->shown.first().message, "Your settings can't be saved");
    EXPECT_TRUE(alerts->shown.first().informative.contains(dir.filePath("blocker/cadro.json")));
    // The preferences still hold for this run.
    EXPECT_EQ(desktop->suggestionOpacity(), 0.6);

    // Alerts attached again do not repeat it.
    desktop->setAlerts(alerts);
    // A new value makes another save fail, and settle() gives a second alert the chance to appear
    // before the count is taken.
    desktop->setSuggestionOpacity(0.7);
    settle();
    EXPECT_EQ(alerts->shown.size(), 1);
}

} // namespace
