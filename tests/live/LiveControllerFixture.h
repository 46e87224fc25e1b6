#pragma once

#include "Cadro/live/HotKeyService.h"
#include "Cadro/live/LiveController.h"
#include "Cadro/live/MicrophoneAccess.h"
#include "CadroCore/account/AuthService.h"
#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/UserDefaults.h"
#include "tests/account/AuthServiceFixture.h"
#include "tests/live/LiveSessionTestSupport.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/fake/FakeService.h"
#include "tests/support/shell/ScriptedShellAlerts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QUuid>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace cadro::test {

using live::LiveController;
using Kind = LivePhase::Kind;

// Records the shortcuts held and presses them by id.
class RecordingHotKeys final : public live::HotKeyService {
public:
    struct Held {
        quint32 keysym;
        quint32 id;
        std::function<void()> action;
    };

    std::unique_ptr<live::HotKeyGrab> grab(quint32 keysym, quint32 id, std::function<void()> action) override
    {
        ++grants;
        held.push_back(Held{keysym, id, std::move(action)});
        return std::make_unique<Grab>(this, id);
    }

    QList<quint32> heldIDs() const
    {
        QList<quint32> ids;
        for (const Held &h : held)
            ids.append(h.id);
        return ids;
    }
    QList<quint32> heldKeysyms() const
    {
        QList<quint32> keys;
        for (const Held &h : held)
            keys.append(h.keysym);
        return keys;
    }
    // Runs the action held under `id`; false when none is held.
    bool press(quint32 id)
    {
        for (const Held &h : held) {
            if (h.id == id) {
                const auto action = h.action; // the action may release the grab
                action();
                return true;
            }
        }
        return false;
    }

    int grants = 0;
    std::vector<Held> held;

private:
    class Grab final : public live::HotKeyGrab {
    public:
        Grab(RecordingHotKeys *owner, quint32 id) : m_owner(owner), m_id(id) {}
        ~Grab() override
        {
            std::erase_if(m_owner->held, [this](const Held &h) { return h.id == m_id; });
        }

    private:
        RecordingHotKeys *m_owner;
        quint32 m_id;
    };
};

// A microphone that is there or not, and sound settings that exist or not.
class ScriptedMicrophone final : public live::MicrophoneAccess {
public:
    QCoro::Task<bool> isAvailable() override
    {
        ++checks;
        co_return available;
    }
    bool canOpenSoundSettings() const override { return settingsExist; }
    void openSoundSettings() override { ++settingsOpened; }

    bool available = true;
    bool settingsExist = true;
    int checks = 0;
    int settingsOpened = 0;
};

// A live controller over the fake service (signed in through the account service), the
// manual clock, a test socket and audio, recorded hot keys, a scripted microphone and
// scripted alerts, with a preferences file of its own.
class LiveControllerTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(service.start()) << service.errorString().toStdString();
        auto client = std::make_unique<APIClient>(QUrl(service.baseUrl()), store, &network,
                                                  ClientIdentity::fromVersion("1.2.3", "45"));
        auth = std::make_unique<AuthService>(
            std::move(client), [] { return std::optional<JSONValue::Object>(); }, [] {});
        defaults = std::make_unique<UserDefaults>(dir.filePath("cadro.json"));
    }

    void TearDown() override
    {
        waitForNetworkIdle(network);
        controller.reset();
        sockets->made.clear();
        drainEvents();
    }

    // Builds the controller over whatever the preferences file holds now.
    void build()
    {
        const AppEnvironment environment{"test", QUrl(service.baseUrl()), QUrl(service.webSocketBaseUrl()), false};
        controller = std::make_unique<LiveController>(*auth, environment,
                                                      live::LiveSessionParts{audio, sockets, clock}, *defaults,
                                                      live::LiveDevices{hotKeys, microphone});
        controller->setAlerts(alerts);
        controller->showBar = [this] { ++barShown; };
        controller->openSettings = [this] { ++settingsOpened; };
        controller->sessionWillStart = [this] { ++willStart; };
    }

    // Signs user 7 in with a password (a restore would turn a guest away).
    void signIn(bool guest = false)
    {
        store->clear();
        service.enqueue("POST", "/auth/login", authReply(userJson(7, guest), "A1", "R1"));
        service.enqueue("GET", "/profile", profileReply(userJson(7, guest)));
        (void)await(auth->signIn(QStringLiteral("user7@example.test"), QStringLiteral("secret")));
        ASSERT_TRUE(auth->currentUser().has_value());
        ASSERT_EQ(auth->currentUser()->isGuest, guest);
        waitForNetworkIdle(network);
        service.clearRequests();
    }

    LiveSession &session() const { return controller->session(); }
    Kind phase() const { return session().phase().kind(); }
    TestLiveSocket &socket() const { return *sockets->made.back(); }

    // Runs the sync that the session's last change queued on the controller, now: the
    // controller queues it as a call to itself, delivered here before any later event.
    void settle() const { QCoreApplication::sendPostedEvents(controller.get(), QEvent::MetaCall); }

    // --- the session driven directly, for following it ---

    void connecting()
    {
        service.enqueue("POST", "/sessions", FakeReply::json(200, QJsonObject{{"id", "s1"}, {"ws_token", "tok"}}));
        Running start(session().start(
            SessionStartRequest("sales", std::nullopt, "en-US", "auto", std::nullopt, std::nullopt, "balanced")));
        ASSERT_TRUE(start.wait());
        ASSERT_EQ(phase(), Kind::Connecting);
        settle();
    }
    void live()
    {
        connecting();
        socket().serverSends(R"({"type":"status","status":"listening"})");
        ASSERT_TRUE(waitUntil([&] { return phase() == Kind::Live; }));
        settle();
    }
    // Something said, and more than 30 s live: ending keeps the meeting.
    void worthKeeping()
    {
        socket().serverSends(R"({"type":"transcript","text":"Hello there","is_final":true})");
        ASSERT_TRUE(waitUntil([&] { return session().hasContent(); }));
        clock->advance(std::chrono::seconds(31));
        settle();
    }
    void suggest(const QString &id, const QString &text = {}, const QString &variant = QStringLiteral("action"))
    {
        const QJsonObject message{{"type", "signal"},
                                  {"id", id},
                                  {"suggestion", text.isNull() ? QStringLiteral("Ask about ") + id : text},
                                  {"display_variant", variant}};
        socket().serverSends(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    }
    // Sends the suggestions in one burst and waits until the session holds them and the
    // controller has synced.
    void suggestAll(const QStringList &ids)
    {
        const qsizetype before = session().liveSignals().size();
        for (const QString &id : ids)
            suggest(id);
        ASSERT_TRUE(waitUntil([&] { return session().liveSignals().size() == before + ids.size(); }));
        settle();
    }

    QTemporaryDir dir;
    FakeService service;
    QNetworkAccessManager network;
    std::shared_ptr<TestTokenStore> store = std::make_shared<TestTokenStore>();
    std::unique_ptr<AuthService> auth;
    std::unique_ptr<UserDefaults> defaults;
    std::shared_ptr<ManualLiveClock> clock = std::make_shared<ManualLiveClock>();
    std::shared_ptr<TestAudioFrameSource> audio = std::make_shared<TestAudioFrameSource>();
    std::shared_ptr<TestLiveSocketFactory> sockets = std::make_shared<TestLiveSocketFactory>();
    std::shared_ptr<RecordingHotKeys> hotKeys = std::make_shared<RecordingHotKeys>();
    std::shared_ptr<ScriptedMicrophone> microphone = std::make_shared<ScriptedMicrophone>();
    std::shared_ptr<ScriptedShellAlerts> alerts = std::make_shared<ScriptedShellAlerts>();
    std::unique_ptr<LiveController> controller;
    int barShown = 0;
    int settingsOpened = 0;
    int willStart = 0;
};

} // namespace cadro::test
