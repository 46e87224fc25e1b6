#pragma once

#include "CadroCore/live/LiveSession.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace cadro::test {

class ExampleRig;

// The object the worked example's page talks to, as a page talks to its feature's
// controller: the state it shows (`session`) and the actions it calls (start, end). Its
// outcome shows in the session's phase, never as a return value. One instance, owned by
// the test program; QML receives it and never owns it.
class ExampleLive : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(cadro::LiveSession *session READ session CONSTANT FINAL)

public:
    explicit ExampleLive(ExampleRig &rig);
    ~ExampleLive() override;

    // Hands QML the program's instance (set by the constructor).
    static ExampleLive *create(QQmlEngine *, QJSEngine *);

    LiveSession *session() const;
    Q_INVOKABLE void start();
    Q_INVOKABLE void end();

private:
    ExampleRig &m_rig;
};

// The service's side for the tests: what the server says, and time passing.
class ExampleServer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ExampleServer(ExampleRig &rig);
    ~ExampleServer() override;
    static ExampleServer *create(QQmlEngine *, QJSEngine *);

    // Sends a text message on the newest live socket.
    Q_INVOKABLE void says(const QString &text);
    Q_INVOKABLE void advanceClock(int milliseconds);
    // The next session create call fails with this detail.
    Q_INVOKABLE void refuseNextStart(const QString &detail);

private:
    ExampleRig &m_rig;
};

} // namespace cadro::test
