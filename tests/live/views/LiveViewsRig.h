#pragma once

#include "Cadro/live/LiveController.h"
#include "tests/live/LiveControllerFixture.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

#include <map>

namespace cadro::test {

// What the live views' tests and snapshots are given: a live controller over the fake
// service, with the manual clock, a test socket and audio, recorded hot keys and a
// scripted microphone, signed in; plus sample suggestions. The program owns it.
class LiveViewsRig : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(cadro::live::LiveController *controller READ controller CONSTANT FINAL)

public:
    LiveViewsRig();
    ~LiveViewsRig() override;

    static LiveViewsRig *instance();
    static LiveViewsRig *create(QQmlEngine *, QJSEngine *);

    live::LiveController *controller() const { return m_controller.get(); }

    // A controller of its own whose session stands in `phase`: "connecting", "live",
    // "flash" (live, a new suggestion flashing), "confirm" (live, the end waiting for a
    // second press), "ending", "complete", "failed" (connection lost after the call was
    // saved) or "cancelled". Built on first use and kept.
    Q_INVOKABLE cadro::live::LiveController *controllerIn(const QString &phase);

    // Moves the live clock on and runs what woke.
    Q_INVOKABLE void advance(int milliseconds);
    // A suggestion as the server would send it; `wording` true shows words to say.
    Q_INVOKABLE cadro::LiveSignal sample(const QString &id, bool wording, const QString &suggestion,
                                         const QString &suggestedWording, const QString &context,
                                         qint64 offsetMs) const;

private:
    struct Staged;
    std::unique_ptr<Staged> stage(const QString &phase);

    FakeService m_service;
    QNetworkAccessManager m_network;
    QTemporaryDir m_dir;
    std::shared_ptr<TestTokenStore> m_store = std::make_shared<TestTokenStore>();
    std::unique_ptr<AuthService> m_auth;
    std::unique_ptr<UserDefaults> m_defaults;
    std::shared_ptr<ManualLiveClock> m_clock = std::make_shared<ManualLiveClock>();
    std::unique_ptr<live::LiveController> m_controller;
    std::map<QString, std::unique_ptr<Staged>> m_staged;
};

} // namespace cadro::test
