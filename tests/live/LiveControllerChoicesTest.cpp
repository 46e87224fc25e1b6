// The live controller's remembered choices, the catalogue with its derived lists and its
// refresh.
#include "tests/live/LiveControllerFixture.h"

namespace cadro::test {
namespace {

// Runs the live controller against the fake service and a preferences file to check what it
// remembers, which lists it derives and when it reloads. Preferences are seeded before build(),
// because the controller restores its choices while it is built. A test that wants the catalogue
// signs in and then calls load(), which queues both replies and waits for the refresh. Lists are
// compared by id through the two ids() overloads, so order counts as well as content.
QJsonObject option(const QString &id, bool enabled = true)
{
    return {{"id", id}, {"label", id.toUpper()}, {"icon", ""}, {"enabled", enabled}};
}

// An empty name becomes "Setup " plus the id, so "s1" is called "Setup s1"; goals and context stay
// empty unless given.
QJsonObject setup(const QString &id, const QString &mode, const QJsonArray &goals = {}, const QString &context = {},
                  const QString &name = {})
{
    return {{"id", id}, {"name", name.isEmpty() ? QStringLiteral("Setup ") + id : name}, {"mode", mode},
            {"goals", goals}, {"context", context}};
}

QStringList ids(const QList<SetupOption> &options)
{
    QStringList result;
    for (const SetupOption &o : options)
        result.append(o.id);
    return result;
}

QStringList ids(const QList<SavedSetup> &setups)
{
    QStringList result;
    for (const SavedSetup &s : setups)
        result.append(s.id);
    return result;
}

class LiveChoicesTest : public LiveControllerTest {
public:
    // Call it signed in: a signed-out refresh asks for nothing, so the replies queued here would
    // stay unused.
    void load(const QJsonObject &options, const QJsonArray &setups)
    {
        service.enqueue("GET", "/setup-options", FakeReply::json(200, options));
        service.enqueue("GET", "/saved-setups", FakeReply::json(200, setups));
        QCoro::waitFor(controller->loadSetups());
        // Forgets the two GETs, so a test counts only the requests made after loading.
        service.clearRequests();
    }
};

TEST_F(LiveChoicesTest, RestoresTheStoredChoices)
{
    // The stored mode must match exactly: "COLDCALLING" and the label-like "Cold call" both fall
    // back to "sales", as do a missing and an empty value.
    const struct {
        std::optional<QString> stored;
        QString mode;
    } cases[] = {
        {std::nullopt, "sales"},  {QString(""), "sales"},          {QString("Sales"), "sales"},
        {QString("Cold call"), "sales"}, {QString("COLDCALLING"), "sales"}, {QString("coldcalling"), "coldcalling"},
        {QString("sales"), "sales"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.value_or("(missing)").toStdString());
        // A new file for each case keeps a mode stored by the case before from reaching the one
        // with no stored value.
        defaults = std::make_unique<UserDefaults>(dir.filePath(QUuid::createUuid().toString() + ".json"));
        if (c.stored)
            defaults->setString(LiveController::kModeKey, *c.stored);
        build();
        EXPECT_EQ(controller->mode(), c.mode);
        EXPECT_EQ(controller->languageID(), "auto");
        EXPECT_EQ(controller->toneID(), "balanced");
        EXPECT_TRUE(controller->selectedSetupIDs().isEmpty());
        // The controller was built over *defaults, so it goes before the next round replaces that
        // object.
        controller.reset();
    }

    // Language and style are restored as stored, offered or not.
    defaults->setString(LiveController::kLanguageKey, "xx-YY");
    defaults->setString(LiveController::kSuggestionStyleKey, "confident");
    // Templates are remembered per mode, under the prefix plus the mode. This one is restored
    // although the last case left the mode at "sales".
    defaults->setString(LiveController::kSetupKeyPrefix + "coldcalling", "c1");
    build();
    EXPECT_EQ(controller->languageID(), "xx-YY");
    EXPECT_EQ(controller->toneID(), "confident");
    EXPECT_EQ(controller->selectedSetupIDs(), (QHash<QString, QString>{{"coldcalling", "c1"}}));
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(LiveChoicesTest, DerivedListsFollowTheCatalogueAndTheMode)
{
    defaults->setString(LiveController::kSetupKeyPrefix + "coldcalling", "c1");
    defaults->setString(LiveController::kSetupKeyPrefix + "sales", "c1"); // a cold-call template
    build();
    signIn();

    // Nothing loaded: no languages, the three stand-in styles.
    EXPECT_TRUE(controller->languages().isEmpty());
    EXPECT_EQ(ids(controller->tones()), (QStringList{"relaxed", "balanced", "confident"}));

    load(QJsonObject{{"languages", QJsonArray{option("auto"), option("de-DE", false), option("fr-FR"), option("en-US")}},
                     {"suggestion_styles", QJsonArray{option("direct"), option("soft", false)}}},
         QJsonArray{setup("s1", "sales"), setup("c1", "coldcalling"), setup("s2", "sales")});
    // Of the four languages offered, "auto" is left out although enabled and "de-DE" because it is
    // disabled; the other two keep the catalogue's order.
    EXPECT_EQ(ids(controller->languages()), (QStringList{"fr-FR", "en-US"}));
    EXPECT_EQ(ids(controller->tones()), (QStringList{"direct"}));
    EXPECT_EQ(ids(controller->modeSetups()), (QStringList{"s1", "s2"}));
    // The selection of "sales" names a template of the other mode.
    EXPECT_EQ(controller->currentSetup(), std::nullopt);

    // Attached after loading, so it counts only what the change of mode emits.
    QSignalSpy current(controller.get(), &LiveController::currentSetupChanged);
    controller->setMode("coldcalling");
    EXPECT_EQ(ids(controller->modeSetups()), (QStringList{"c1"}));
    ASSERT_TRUE(controller->currentSetup());
    EXPECT_EQ(controller->currentSetup()->id, "c1");
    // At least one signal is required; the exact number is left open.
    EXPECT_GE(current.count(), 1);

    // A catalogue whose styles are all disabled falls back as well.
    load(QJsonObject{{"suggestion_styles", QJsonArray{option("soft", false)}}}, QJsonArray{});
    EXPECT_EQ(ids(controller->tones()), (QStringList{"relaxed", "balanced", "confident"}));
    // The template list is empty now, so the id chosen for "coldcalling" has nothing to match.
    EXPECT_EQ(controller->currentSetup(), std::nullopt);
}

TEST_F(LiveChoicesTest, SelectSetupWritesOnlyTheCurrentMode)
{
    defaults->setString(LiveController::kSetupKeyPrefix + "coldcalling", "c1");
    build();
    QSignalSpy changed(controller.get(), &LiveController::selectedSetupIDsChanged);

    // No template is loaded, so an id is stored without being checked against the list. The mode
    // is "sales" because none was stored.
    controller->selectSetup(std::optional<QString>("s9"));
    EXPECT_EQ(defaults->string(LiveController::kSetupKeyPrefix + "sales"), "s9");
    // Choosing the same id again emits no signal, so the count stays at one.
    controller->selectSetup(std::optional<QString>("s9"));
    EXPECT_EQ(changed.count(), 1);

    controller->selectSetup(QString()); // the views' "none"
    EXPECT_FALSE(controller->selectedSetupIDs().contains("sales"));
    // Choosing none removes the key instead of storing an empty id.
    EXPECT_FALSE(defaults->contains(LiveController::kSetupKeyPrefix + "sales"));
    EXPECT_EQ(controller->selectedSetupIDs().value("coldcalling"), "c1");
    EXPECT_EQ(defaults->string(LiveController::kSetupKeyPrefix + "coldcalling"), "c1");
    // One signal for choosing "s9" and one for clearing it.
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(LiveChoicesTest, RefreshLoadsInTurnAndKeepsWhatFails)
{
    build();

    // Signed out: nothing is asked.
    QCoro::waitFor(controller->loadSetups());
    EXPECT_TRUE(service.requests().isEmpty());

    signIn();
    load(QJsonObject{{"languages", QJsonArray{option("en-US")}}}, QJsonArray{setup("s1", "sales")});

    // A failed catalogue keeps the old one and still loads the templates.
    service.enqueue("GET", "/setup-options", FakeReply::error(500, "down"));
    service.enqueue("GET", "/saved-setups", FakeReply::json(200, QJsonArray{setup("s2", "sales")}));
    QCoro::waitFor(controller->loadSetups());
    EXPECT_EQ(ids(controller->languages()), (QStringList{"en-US"}));
    EXPECT_EQ(ids(controller->setups()), (QStringList{"s2"}));
    // Two requests in spite of the 500: the second does not depend on the success of the first.
    ASSERT_EQ(service.requests().size(), 2);
    EXPECT_EQ(service.requests()[0].path, "/setup-options");
    EXPECT_EQ(service.requests()[1].path, "/saved-setups");

    // A failed template list keeps the templates.
    service.clearRequests();
    // An empty object is a valid catalogue and empties the languages, unlike the failed reply
    // above, which kept them. The object sent in place of the template list counts as a failure.
    service.enqueue("GET", "/setup-options", FakeReply::json(200, QJsonObject{}));
    service.enqueue("GET", "/saved-setups", FakeReply::json(200, QJsonObject{{"not", "a list"}}));
    QCoro::waitFor(controller->loadSetups());
    EXPECT_TRUE(controller->languages().isEmpty());
    EXPECT_EQ(ids(controller->setups()), (QStringList{"s2"}));

    // Nothing is reloaded while a session is under way.
    live();
    // Leaves out the requests made while the session was started.
    service.clearRequests();
    QCoro::waitFor(controller->loadSetups());
    EXPECT_TRUE(service.requests("GET", "/setup-options").isEmpty());
    EXPECT_TRUE(service.requests("GET", "/saved-setups").isEmpty());
}

TEST(LiveEnvironmentBadge, NamesEveryEnvironmentButProduction)
{
    // Only the name and the address differ from production, so a label can come from nothing else.
    const auto at = [](const char *name, const char *address) {
        AppEnvironment environment = AppEnvironment::production();
        environment.name = name;
        environment.apiBaseURL = QUrl(address);
        return environment;
    };
    const std::pair<AppEnvironment, QString> cases[] = {
        {AppEnvironment::production(), ""},
        {AppEnvironment::staging(), "STAGING"},
        {at("anything", "http://localhost:8010"), "LOCAL"},
        {at("anything", "http://127.0.0.1:8010"), "LOCAL"},
        {at("anything", "http://[::1]:8010"), "LOCAL"},
        {at("anything", "http://127.0.0.2:8010"), "ANYTHING"},
        {at("qa-eu", "https://qa.example.test"), "QA-EU"},
        {at("hostless", "file:relative"), "HOSTLESS"},
    };
    for (const auto &[environment, label] : cases)
        EXPECT_EQ(LiveController::environmentLabelFor(environment), label) << environment.apiBaseURL.toString().toStdString();
}

TEST_F(LiveChoicesTest, PinnedSignalsKeepPinOrderAndSkipUnknownIDs)
{
    build();
    signIn();
    live();
    suggestAll({"a", "b", "c"});
    controller->setPinnedIDs({"c", "gone", "a"});
    QStringList pinned;
    for (const LiveSignal &s : controller->pinnedSignals())
        pinned.append(s.id);
    // The suggestions arrived as a, b, c, but the pins were set as c, gone, a. The result follows
    // the pins and passes over "gone", which no suggestion carries.
    EXPECT_EQ(pinned, (QStringList{"c", "a"}));
}

} // namespace
} // namespace cadro::test
