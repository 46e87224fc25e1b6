#pragma once

#include "Cadro/shell/DesktopController.h"

#include <QObject>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>

namespace cadro::test {

// What the overlay's sheets and Quick tests are given: desktop controllers over the fake
// service, each staged in one state of the bar, on clocks of their own. The program owns
// the rig; QML reaches it as a singleton.
class OverlayRig : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    OverlayRig();
    ~OverlayRig() override;

    static OverlayRig *create(QQmlEngine *, QJSEngine *);

    // A desktop controller of its own standing in `state`, built on first use and kept:
    //   "welcome"     signed out, onboarding on its first page
    //   "setup"       signed out, onboarding part-way (at the challenges question)
    //   "signedOut"   signed out after finishing onboarding
    //   "idle"        signed in, between meetings, with two sales templates
    //   "unconfirmed" signed in with an e-mail address not yet confirmed
    //   "hint"        signed in, the bar introducing itself (the coach mark's hint)
    //   "hintLater"   signed out part-way through onboarding, told how to finish later
    //   "live"        signed in, a meeting live with a suggestion dropped under the bar
    //   "expanded"    as "live", with the live panel expanded
    //   "complete"    signed in, a meeting ended with its summary on the bar
    Q_INVOKABLE cadro::shell::DesktopController *desktopIn(const QString &state);

    // True once no staged controller has a request in flight: a test waits for it before
    // the next one, so that no reload it started outlives it.
    Q_INVOKABLE bool networkIdle() const;

    // Moves the clock of `state`'s controller on and runs what woke.
    Q_INVOKABLE void advance(const QString &state, int milliseconds);

private:
    struct Staged;
    std::unique_ptr<Staged> stage(const QString &state);

    QTemporaryDir m_dir;
    std::map<QString, std::unique_ptr<Staged>> m_staged;
};

} // namespace cadro::test
