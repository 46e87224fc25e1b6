/*
 * Checks how the panel model moves between its sections and the pages pushed on them. A move
 * changes the direction first, then the section, then the path, so a listener to the later signals
 * already reads the new direction. The screen key follows from the top page, or from the section
 * when the path is empty. Moves take effect within the call, while the loads that open starts end
 * later, so tests check the move first and then wait.
 */
#include "PanelFixture.h"

using namespace cadro;
using namespace cadro::panel;
using cadro::test::FakeReply;
using cadro::test::PanelTest;

namespace {

class PanelNavigationTest : public PanelTest {
protected:
    // What every observer saw, in order, with the direction at the moment of each
    // path or section notification.
    void record()
    {
        // The direction is read while the signal is being delivered, so the suffix shows what a
        // view would use at that moment.
        QObject::connect(model.get(), &AppPanelModel::sectionChanged, [this] { seen << QStringLiteral("section") + dir(); });
        QObject::connect(model.get(), &AppPanelModel::pathChanged, [this] { seen << QStringLiteral("path") + dir(); });
        QObject::connect(model.get(), &AppPanelModel::directionChanged, [this] { seen << QStringLiteral("direction"); });
    }
    QString dir() const { return model->direction() > 0 ? QStringLiteral("+") : QStringLiteral("-"); }

    QStringList seen;
};

TEST_F(PanelNavigationTest, ANewModelIsEmptyAndSendsNothing)
{
    EXPECT_EQ(model->section(), AppSection::Home);
    EXPECT_TRUE(model->path().isEmpty());
    EXPECT_EQ(model->direction(), 1);
    EXPECT_EQ(model->screenKey(), "section-0");
    EXPECT_FALSE(model->home() || model->sessions() || model->setups() || model->setupOptions()
                 || model->personalization() || model->sessionsLoadedAt() || model->setupsMode());
    for (const LoadState &state : {model->homeState(), model->sessionsState(), model->setupsState()})
        EXPECT_EQ(state, LoadState::idle());
    EXPECT_TRUE(fake.requests().isEmpty());
}

TEST_F(PanelNavigationTest, SelectSetsTheDirectionBeforeItMoves)
{
    record();
    model->select(AppSection::Home); // already shown, nothing pushed
    EXPECT_TRUE(seen.isEmpty());

    model->select(AppSection::Settings);
    model->select(AppSection::Sessions);
    // Home (0) to Settings (4) goes forward, as the direction already was, so no "direction" entry
    // comes first. Settings to Sessions turns it back, and that entry precedes the section and the
    // path.
    EXPECT_EQ(seen, (QStringList{"section+", "path+", "direction", "section-", "path-"}));

    // Re-selecting the section shown while a page is pushed returns to its root, forward.
    seen.clear();
    // Pushing keeps the direction as it is, still -1 from the move above, hence "path-". The
    // select then turns it forward before it empties the path; the section is unchanged and sends
    // nothing.
    model->push(AppRoute::sessionDetail("m1"));
    model->select(AppSection::Sessions);
    EXPECT_EQ(seen, (QStringList{"path-", "direction", "path+"}));
    EXPECT_TRUE(model->path().isEmpty());
}

// Moving to a section replaces the path even when it was already empty, so the path and
// the screen key notify then too (the key once per notice of the section and the path);
// views compare the key's value and build no page for a key they show.
TEST_F(PanelNavigationTest, MovesNotifyThePathAndTheKeyEvenOverAnEmptyPath)
{
    QSignalSpy paths(model.get(), &AppPanelModel::pathChanged);
    QSignalSpy keys(model.get(), &AppPanelModel::screenKeyChanged);
    QSignalSpy sections(model.get(), &AppPanelModel::sectionChanged);
    QSignalSpy directions(model.get(), &AppPanelModel::directionChanged);

    model->select(AppSection::Settings);
    EXPECT_EQ(paths.count(), 1);
    EXPECT_EQ(keys.count(), 2);
    EXPECT_EQ(model->screenKey(), "section-4");

    // Opening on the section shown: the section and direction stay silent, the path and
    // the key notify with the key unchanged.
    model->setDirection(1);
    paths.clear();
    keys.clear();
    sections.clear();
    directions.clear();
    fake.enqueue("GET", "/settings/personalization", FakeReply(200, R"({"likes_count":1})"));
    model->open(AppSection::Settings);
    EXPECT_EQ(paths.count(), 1);
    EXPECT_EQ(keys.count(), 1);
    EXPECT_EQ(sections.count(), 0);
    EXPECT_EQ(directions.count(), 0);
    EXPECT_EQ(model->screenKey(), "section-4");
    // Only personalization has a reply queued, so the home and sessions loads end as failed. All
    // three are waited for so that none is still running when the test ends.
    EXPECT_TRUE(cadro::test::waitUntil([&] {
        return model->personalization() && model->homeState().isFailed() && model->sessionsState().isFailed();
    }));

    // An equal direction is stored silently.
    model->setDirection(1);
    EXPECT_EQ(directions.count(), 0);
}

TEST_F(PanelNavigationTest, PopAndOpen)
{
    record();
    EXPECT_FALSE(model->pop());
    EXPECT_TRUE(seen.isEmpty());

    model->setDirection(1);
    model->push(AppRoute::sessionDetail("m1"));
    model->push(AppRoute::setupEditor(std::nullopt, "sales"));
    EXPECT_TRUE(model->pop());
    EXPECT_EQ(model->path(), QList<AppRoute>{AppRoute::sessionDetail("m1")});
    // The first two entries are the "path+" of the two pushes; setting the direction to 1 again
    // added none. The pop turns the direction before it changes the path.
    EXPECT_EQ(seen.mid(2), (QStringList{"direction", "path-"}));

    // Opening drops what is pushed, moves forward and starts the three loads.
    model->push(AppRoute::practiceVoices());
    seen.clear();
    fake.enqueue("GET", "/settings/personalization", FakeReply(200, R"({"likes_count":2})"));
    model->open(AppSection::Practice);
    EXPECT_EQ(seen, (QStringList{"direction", "section+", "path+"}));
    EXPECT_EQ(model->section(), AppSection::Practice);
    EXPECT_TRUE(model->path().isEmpty());
    EXPECT_TRUE(cadro::test::waitUntil([&] {
        return model->personalization() && model->homeState().isFailed() && model->sessionsState().isFailed();
    }));
    EXPECT_EQ(model->personalization()->likesCount, 2);
    QStringList paths;
    for (const auto &request : fake.requests())
        paths << request.method + " " + request.path;
    // The order in which the three requests arrive does not matter, so the list is sorted.
    // Comparing it whole also shows that open does not load the setups.
    paths.sort();
    EXPECT_EQ(paths, (QStringList{"GET /home", "GET /sessions", "GET /settings/personalization"}));
}

TEST_F(PanelNavigationTest, ScreenKeys)
{
    // The second argument of sessionDetail is part of the key, but that of setupEditor is not:
    // "sales" and "coldcalling" both give "setup-new".
    const std::pair<AppRoute, const char *> cases[] = {
        {AppRoute::sessionDetail("m1", true), "detail-m1-true"},
        {AppRoute::sessionDetail("m1"), "detail-m1-false"},
        {AppRoute::setupEditor(std::nullopt, "sales"), "setup-new"},
        {AppRoute::setupEditor(std::nullopt, "coldcalling"), "setup-new"},
        {AppRoute::setupEditor(QString("t1"), "sales"), "setup-t1"},
        {AppRoute::practiceVoices(), "practice-voices"},
        {AppRoute::practiceScenarioEditor(std::nullopt), "practice-scenario-new"},
        {AppRoute::practiceScenarioEditor(QString("s1")), "practice-scenario-s1"},
        {AppRoute::practicePersonalityEditor(std::nullopt), "practice-personality-new"},
        {AppRoute::practicePersonalityEditor(QString("p1")), "practice-personality-p1"},
    };
    // Routes pile up without a pop between them; the key depends on the top one alone.
    for (const auto &[route, key] : cases) {
        model->push(route);
        EXPECT_EQ(model->screenKey(), key);
    }
    // Selecting drops the ten pushed pages at once, and the key falls back to the section's.
    model->select(AppSection::Settings);
    EXPECT_EQ(model->screenKey(), "section-4");

    EXPECT_NE(AppRoute::setupEditor(std::nullopt, "sales"), AppRoute::setupEditor(QString(""), "sales"));
    EXPECT_NE(AppRoute::sessionDetail("m1"), AppRoute::sessionDetail("m1", true));
    // Equal routes must hash alike, or a QHash or QSet could not find them.
    EXPECT_EQ(qHash(AppRoute::practiceVoices()), qHash(AppRoute::practiceVoices()));
}

TEST_F(PanelNavigationTest, SectionsAndLoadStates)
{
    // Raw values run from 0 to 4; one outside, on either side, gives no section and is not
    // clamped.
    EXPECT_EQ(appSectionFromRaw(5), std::nullopt);
    EXPECT_EQ(appSectionFromRaw(-1), std::nullopt);
    EXPECT_EQ(appSectionFromRaw(3), AppSection::Setups);
    const std::tuple<AppSection, const char *, const char *> icons[] = {
        {AppSection::Home, "house", "house.fill"},
        {AppSection::Sessions, "clock.arrow.circlepath", "clock.arrow.circlepath"},
        {AppSection::Practice, "bubble.left.and.bubble.right", "bubble.left.and.bubble.right.fill"},
        {AppSection::Setups, "slider.horizontal.3", "slider.horizontal.3"},
        {AppSection::Settings, "gearshape", "gearshape.fill"},
    };
    for (const auto &[section, outline, selected] : icons) {
        EXPECT_EQ(appSectionOutlineIcon(section), outline);
        EXPECT_EQ(appSectionIcon(section), selected);
    }

    // The message is part of the state, so failures with different texts are different states.
    EXPECT_EQ(LoadState::failed("a"), LoadState::failed("a"));
    EXPECT_NE(LoadState::failed("a"), LoadState::failed("b"));

    QSignalSpy modes(model.get(), &AppPanelModel::setupsModeChanged);
    model->setSetupsMode(QString("sales"));
    model->setSetupsMode(QString("sales"));
    model->setSetupsMode(std::nullopt);
    // Null to "sales" and "sales" to null are notified; setting "sales" a second time is not.
    EXPECT_EQ(modes.count(), 2);
}

} // namespace
