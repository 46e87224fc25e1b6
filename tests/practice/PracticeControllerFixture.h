#pragma once

#include "Cadro/practice/PracticeController.h"
#include "tests/live/LiveControllerFixture.h"
#include "tests/practice/TestPracticeSink.h"
#include "tests/support/AwaitTask.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace cadro::test {

using practice::PracticeController;

// A microphone check that is answered as scripted, running `during` first: what happens
// while the user would be looking at the question.
class HookedMicrophone final : public live::MicrophoneAccess {
public:
    QCoro::Task<bool> isAvailable() override
    {
        ++checks;
        if (during)
            during();
        co_return available;
    }
    bool canOpenSoundSettings() const override { return true; }
    void openSoundSettings() override { ++settingsOpened; }

    bool available = true;
    std::function<void()> during;
    int checks = 0;
    int settingsOpened = 0;
};

// The practice controller over the live controller's fixture (the fake service, a signed-in
// user, the manual clock, test sockets, scripted alerts and preferences of its own), with a
// recording sink for the buyer's voice and a scripted microphone check.
class PracticeControllerTest : public LiveControllerTest {
public:
    void TearDown() override
    {
        waitForNetworkIdle(network);
        practice.reset();
        LiveControllerTest::TearDown();
    }

    // Builds the live controller, then the practice controller, over what the preferences
    // hold now.
    void buildPractice()
    {
        if (!controller)
            build();
        const AppEnvironment environment{"test", QUrl(service.baseUrl()), QUrl(service.webSocketBaseUrl()), false};
        practice = std::make_unique<PracticeController>(
            *auth, environment, *controller, *defaults,
            practice::PracticeSessionParts{practiceAudio, sink, sockets, clock, practiceMicrophone});
        practice->setAlerts(alerts);
        practice->openSettings = [this] { ++practiceSettingsOpened; };
        practice->activate = [this] { ++activations; };
    }

    // Drops both controllers and starts over with empty preferences and a clean record.
    void reset()
    {
        waitForNetworkIdle(network);
        practice.reset();
        controller.reset();
        sockets->made.clear();
        drainEvents();
        defaults = std::make_unique<UserDefaults>(dir.filePath(QStringLiteral("cadro-%1.json").arg(++m_files)));
        service.clearRequests();
        alerts->shown.clear();
        alerts->answers.clear();
        practiceSettingsOpened = 0;
        activations = 0;
    }

    static QJsonObject scenarioJson(const QString &id, const QString &title = {}, bool userDefined = false)
    {
        return {{"id", id}, {"title", title.isEmpty() ? "Scenario " + id : title}, {"user_defined", userDefined}};
    }
    static QJsonObject personalityJson(const QString &id, const QString &title = {})
    {
        return {{"id", id}, {"title", title.isEmpty() ? "Buyer " + id : title}, {"prompt", "Be " + id}};
    }
    static QJsonObject voiceJson(const QString &provider, const QString &voiceID, const QString &name = {})
    {
        QJsonObject voice{{"provider", provider}, {"voice_id", voiceID}};
        if (!name.isEmpty())
            voice.insert("name", name);
        return voice;
    }
    static QJsonObject catalogJson(const QJsonArray &quick, const QJsonArray &saved = {}, const QJsonArray &all = {})
    {
        return {{"quick_presets", quick}, {"saved_presets", saved}, {"voices", all}};
    }

    // Answers the next load with these lists (and a catalogue, when given) and runs it.
    void load(const QJsonArray &scenarios, const QJsonArray &personalities = {},
              const std::optional<QJsonObject> &catalog = std::nullopt)
    {
        service.enqueue("GET", "/practice/scenarios", FakeReply::json(200, scenarios));
        service.enqueue("GET", "/practice/personalities", FakeReply::json(200, personalities));
        if (catalog)
            service.enqueue("GET", "/practice/voices", FakeReply::json(200, *catalog));
        else
            service.enqueue("GET", "/practice/voices", FakeReply::error(500, "Voices are down"));
        Running running(practice->load());
        ASSERT_TRUE(running.wait());
    }

    QJsonObject lastBody(const QString &method, const QString &path) const
    {
        const auto requests = service.requests(method, path);
        return requests.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(requests.last().body).object();
    }

    std::shared_ptr<TestAudioFrameSource> practiceAudio = std::make_shared<TestAudioFrameSource>();
    std::shared_ptr<TestPracticeSink> sink = std::make_shared<TestPracticeSink>();
    std::shared_ptr<HookedMicrophone> practiceMicrophone = std::make_shared<HookedMicrophone>();
    std::unique_ptr<PracticeController> practice;
    int practiceSettingsOpened = 0;
    int activations = 0;

private:
    int m_files = 0;
};

} // namespace cadro::test
