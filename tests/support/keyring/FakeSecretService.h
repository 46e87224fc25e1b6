#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

namespace cadro::test {

// A Secret Service of the tests' own on a D-Bus connection: as much of the protocol as
// libsecret's path calls use (plain sessions only), with its items in memory, and the
// ways a user's keyring behaves: unlocked; locked, behind an unlock prompt that the test
// answers or dismisses; refusing every call; or silent, owning its name and never
// answering at all.
class FakeSecretService : public QObject {
    Q_OBJECT
public:
    enum class Mode { Unlocked, Locked, Refusing, Silent };

    struct Item {
        QMap<QString, QString> attributes;
        QByteArray secret;
        QString label;
    };

    // Serves under `busName` on `connection`.
    FakeSecretService(QDBusConnection connection, QString busName, QObject *parent = nullptr);
    // Serves on the session bus under a name of this process's own, and makes libsecret
    // (in this process and in the programs it starts) call it rather than the desktop's
    // keyring, through libsecret's SECRET_SERVICE_BUS_NAME.
    static std::unique_ptr<FakeSecretService> onSessionBus();
    ~FakeSecretService() override;

    bool isServing() const { return m_serving; }
    const QString &busName() const { return m_busName; }

    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }

    // An item in the default collection, as an earlier run would have stored it.
    void putItem(const QMap<QString, QString> &attributes, const QByteArray &secret);
    QList<Item> items() const { return m_items.values(); }

    // The unlock prompt that is showing, if any; answering it unlocks the keyring.
    bool isPromptShowing() const { return m_promptShowing; }
    void answerPrompt();
    void dismissPrompt();

    // Method calls received, Properties and all (a silent service counts them too).
    int calls() const { return m_calls; }

signals:
    void promptShown();
    void called();

private:
    class Object;
    friend class Object;

    void handle(const QDBusMessage &message);
    QDBusMessage answer(const QDBusMessage &message);
    void completePrompt(bool dismissed);
    QString itemPath(int id) const;

    QDBusConnection m_connection;
    QString m_busName;
    std::unique_ptr<Object> m_object;
    bool m_serving = false;
    Mode m_mode = Mode::Unlocked;
    QMap<QString, Item> m_items;
    int m_nextItem = 1;
    int m_nextPrompt = 1;
    // The prompt an Unlock call answered with, the objects it unlocks, and whether the
    // caller has asked for it to show (only then can it be answered).
    QString m_prompt;
    QList<QDBusObjectPath> m_unlocking;
    bool m_promptShowing = false;
    int m_calls = 0;
};

} // namespace cadro::test
