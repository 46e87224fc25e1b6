/*
 * Plays a Secret Service on D-Bus, with its items kept in memory. One virtual object receives the
 * calls for the whole path tree, and the current mode decides whether a call is ignored, refused,
 * treated as locked or served. While locked, an unlock request only opens a prompt; the test then
 * answers or dismisses it, which sends the completion signal and, if answered, switches to the
 * unlocked mode. The constructor claims the path and the bus name, and the destructor gives both
 * back.
 */
#include "tests/support/keyring/FakeSecretService.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>

namespace cadro::test {

namespace {

// The order of these constants matters: each path is built from earlier ones, and objects in one
// source file are initialised from top to bottom.
const QString kRoot = QStringLiteral("/org/freedesktop/secrets");
const QString kSession = kRoot + QStringLiteral("/session/s1");
const QString kCollection = kRoot + QStringLiteral("/collection/login");
// The trailing slash keeps the collection's own path from passing as an item path.
const QString kItemPrefix = kCollection + QStringLiteral("/");
const QString kPromptPrefix = kRoot + QStringLiteral("/prompt/p");

const QString kServiceInterface = QStringLiteral("org.freedesktop.Secret.Service");
const QString kCollectionInterface = QStringLiteral("org.freedesktop.Secret.Collection");
const QString kItemInterface = QStringLiteral("org.freedesktop.Secret.Item");
const QString kPromptInterface = QStringLiteral("org.freedesktop.Secret.Prompt");

// The (oayays) secret of the protocol.
struct WireSecret {
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

// The order of the fields is the wire signature, so it must stay the same here, in the reading
// operator below and in the protocol.
QDBusArgument &operator<<(QDBusArgument &arg, const WireSecret &s)
{
    arg.beginStructure();
    arg << s.session << s.parameters << s.value << s.contentType;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, WireSecret &s)
{
    arg.beginStructure();
    arg >> s.session >> s.parameters >> s.value >> s.contentType;
    arg.endStructure();
    return arg;
}

using Attributes = QMap<QString, QString>;
using WireSecrets = QMap<QDBusObjectPath, WireSecret>;

} // namespace

} // namespace cadro::test

// The macro has to stand at global scope and come before the first use of these types in a
// QVariant, which is why the namespace is closed and opened again around it.
Q_DECLARE_METATYPE(cadro::test::WireSecret)
Q_DECLARE_METATYPE(cadro::test::WireSecrets)

namespace cadro::test {

class FakeSecretService::Object final : public QDBusVirtualObject {
public:
    explicit Object(FakeSecretService &owner) : m_owner(owner) {}
    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override
    {
        m_owner.handle(message);
        // Tells Qt that the message is taken care of. Returning false would make Qt send an error
        // reply of its own, which would break the silent mode.
        return true;
    }

private:
    FakeSecretService &m_owner;
};

FakeSecretService::FakeSecretService(QDBusConnection connection, QString busName, QObject *parent)
    : QObject(parent), m_connection(std::move(connection)), m_busName(std::move(busName)),
      m_object(std::make_unique<Object>(*this))
{
    // Qt can marshal these types only after registration, so it happens before the object can
    // receive a call. Repeating it for a second instance does no harm.
    qDBusRegisterMetaType<WireSecret>();
    qDBusRegisterMetaType<WireSecrets>();
    qDBusRegisterMetaType<Attributes>();
    // The object goes first, so a caller that sees the name also finds the object. If that fails,
    // the name is not claimed and the service counts as not serving.
    m_serving = m_connection.registerVirtualObject(kRoot, m_object.get(), QDBusConnection::SubPath)
        && m_connection.registerService(m_busName);
}

std::unique_ptr<FakeSecretService> FakeSecretService::onSessionBus()
{
    // The process id keeps test processes that share a session bus from competing for one name.
    // Code that read the environment variable before this call does not see the new name.
    const QString name = QStringLiteral("app.cadro.test.Secrets.p%1").arg(QCoreApplication::applicationPid());
    qputenv("SECRET_SERVICE_BUS_NAME", name.toUtf8());
    return std::make_unique<FakeSecretService>(QDBusConnection::sessionBus(), name);
}

FakeSecretService::~FakeSecretService()
{
    // The name goes first so that no new caller finds the service, then the path, while the object
    // behind it still exists.
    m_connection.unregisterService(m_busName);
    m_connection.unregisterObject(kRoot, QDBusConnection::UnregisterTree);
}

QString FakeSecretService::itemPath(int id) const { return kItemPrefix + QString::number(id); }

void FakeSecretService::putItem(const QMap<QString, QString> &attributes, const QByteArray &secret)
{
    // Shares its counter with CreateItem, so paths stay unique. Unlike CreateItem it ignores the
    // mode and replaces nothing, so a test can fill a locked store.
    m_items.insert(itemPath(m_nextItem++), Item{attributes, secret, QStringLiteral("stored earlier")});
}

void FakeSecretService::answerPrompt() { completePrompt(false); }
void FakeSecretService::dismissPrompt() { completePrompt(true); }

void FakeSecretService::completePrompt(bool dismissed)
{
    if (m_prompt.isEmpty())
        return;
    // Clearing the path before the signal goes out makes a second answer or dismissal do nothing,
    // and later calls to this prompt are no longer recognised.
    const QString prompt = std::exchange(m_prompt, QString());
    m_promptShowing = false;
    QDBusMessage completed = QDBusMessage::createSignal(prompt, kPromptInterface, QStringLiteral("Completed"));
    if (dismissed) {
        completed << true << QVariant::fromValue(QDBusVariant(QVariant::fromValue(QList<QDBusObjectPath>())));
    } else {
        // Unlocking applies to the whole store, not just to the objects that were asked for; those
        // are only reported back. A dismissed prompt leaves the mode as it was and reports an
        // empty list.
        m_mode = Mode::Unlocked;
        completed << false << QVariant::fromValue(QDBusVariant(QVariant::fromValue(m_unlocking)));
    }
    m_connection.send(completed);
}

void FakeSecretService::handle(const QDBusMessage &message)
{
    ++m_calls;
    // Emitted before the mode is read, so a directly connected slot can still change how this very
    // call is treated. Silent calls are counted too.
    emit called();
    if (m_mode == Mode::Silent)
        return; // owned name, no answer: the caller waits for its own time-out
    m_connection.send(answer(message));
}

QDBusMessage FakeSecretService::answer(const QDBusMessage &message)
{
    const QString interface = message.interface();
    const QString member = message.member();
    const QString path = message.path();
    const QList<QVariant> args = message.arguments();
    const auto error = [&](const char *name, const char *text) {
        return message.createErrorReply(QString::fromLatin1(name), QString::fromLatin1(text));
    };

    // Comes before the refusal check, so even a refusing service answers property reads, with an
    // empty map, and the refusal shows up at the actual method call.
    if (interface == u"org.freedesktop.DBus.Properties" && member == u"GetAll")
        return message.createReply(QVariant::fromValue(QVariantMap{}));
    if (m_mode == Mode::Refusing)
        return error("org.freedesktop.DBus.Error.AccessDenied", "Refused by the test");
    const bool locked = m_mode == Mode::Locked;

    if (path == kRoot && interface == kServiceInterface) {
        if (member == u"OpenSession") {
            // Only unencrypted sessions are offered, so secrets travel as they are and their
            // parameters stay empty. A missing argument reads as an empty string and is turned
            // down as well.
            if (args.value(0).toString() != u"plain")
                return error("org.freedesktop.DBus.Error.NotSupported", "plain only");
            return message.createReply(
                {QVariant::fromValue(QDBusVariant(QString())), QVariant::fromValue(QDBusObjectPath(kSession))});
        }
        if (member == u"SearchItems") {
            const auto wanted = qdbus_cast<Attributes>(args.value(0));
            QList<QDBusObjectPath> found;
            for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
                bool matches = true;
                // An item matches when it has all the wanted attributes; extra ones do not matter.
                // A search for a=1 finds an item with a=1 and b=2, and an empty search finds
                // everything.
                for (auto w = wanted.cbegin(); w != wanted.cend() && matches; ++w)
                    matches = it->attributes.value(w.key()) == w.value();
                if (matches)
                    found.append(QDBusObjectPath(it.key()));
            }
            const QList<QDBusObjectPath> none;
            // The reply lists unlocked items first and locked ones second. The lock covers the
            // whole store, so one of the two lists is always empty.
            return message.createReply({QVariant::fromValue(locked ? none : found),
                                        QVariant::fromValue(locked ? found : none)});
        }
        if (member == u"Unlock") {
            const auto objects = qdbus_cast<QList<QDBusObjectPath>>(args.value(0));
            // The path "/" stands for "no prompt needed", here and in the replies to CreateItem
            // and Delete.
            if (!locked)
                return message.createReply({QVariant::fromValue(objects), QVariant::fromValue(QDBusObjectPath("/"))});
            // A new request replaces a prompt that is still open; calls to the older path then end
            // in the unknown-method error.
            m_prompt = kPromptPrefix + QString::number(m_nextPrompt++);
            m_unlocking = objects;
            return message.createReply(
                {QVariant::fromValue(QList<QDBusObjectPath>()), QVariant::fromValue(QDBusObjectPath(m_prompt))});
        }
        if (member == u"GetSecrets") {
            if (locked)
                return error("org.freedesktop.Secret.Error.IsLocked", "Locked");
            WireSecrets secrets;
            for (const QDBusObjectPath &item : qdbus_cast<QList<QDBusObjectPath>>(args.value(0)))
                if (m_items.contains(item.path()))
                    secrets.insert(item, WireSecret{QDBusObjectPath(kSession), {}, m_items.value(item.path()).secret,
                                                    QStringLiteral("text/plain")});
            return message.createReply(QVariant::fromValue(secrets));
        }
        if (member == u"ReadAlias") {
            const bool known = args.value(0).toString() == u"default";
            return message.createReply(QVariant::fromValue(QDBusObjectPath(known ? kCollection : QStringLiteral("/"))));
        }
    }
    if (path.startsWith(kPromptPrefix) && interface == kPromptInterface && path == m_prompt) {
        if (member == u"Prompt") {
            m_promptShowing = true;
            // Queued so that the reply to Prompt is sent first. A slot that answers the prompt at
            // once would otherwise emit Completed before the caller has its reply. Dismiss below
            // is queued for the same reason.
            QMetaObject::invokeMethod(this, &FakeSecretService::promptShown, Qt::QueuedConnection);
            return message.createReply();
        }
        if (member == u"Dismiss") {
            const QDBusMessage reply = message.createReply();
            QMetaObject::invokeMethod(this, &FakeSecretService::dismissPrompt, Qt::QueuedConnection);
            return reply;
        }
    }
    if (path == kCollection && interface == kCollectionInterface && member == u"CreateItem") {
        if (locked)
            return error("org.freedesktop.Secret.Error.IsLocked", "Locked");
        const QVariantMap properties = qdbus_cast<QVariantMap>(args.value(0));
        const WireSecret secret = qdbus_cast<WireSecret>(args.value(1));
        Item item{qdbus_cast<Attributes>(properties.value(kItemInterface + QStringLiteral(".Attributes"))),
                  secret.value, properties.value(kItemInterface + QStringLiteral(".Label")).toString()};
        // Replacing needs equal attribute sets, stricter than the search above: a=1 does not
        // replace an item with a=1 and b=2. Without the flag, items with equal attributes exist
        // side by side.
        if (args.value(2).toBool())
            for (auto it = m_items.begin(); it != m_items.end();)
                it = it->attributes == item.attributes ? m_items.erase(it) : std::next(it);
        // A replacement also gets a fresh path, so a path held from before no longer leads to an
        // item.
        const QString created = itemPath(m_nextItem++);
        m_items.insert(created, item);
        return message.createReply({QVariant::fromValue(QDBusObjectPath(created)), QVariant::fromValue(QDBusObjectPath("/"))});
    }
    if (path.startsWith(kItemPrefix) && interface == kItemInterface && member == u"Delete") {
        if (locked)
            return error("org.freedesktop.Secret.Error.IsLocked", "Locked");
        // Removing an unknown path changes nothing and still reports success.
        m_items.remove(path);
        return message.createReply(QVariant::fromValue(QDBusObjectPath("/")));
    }
    return error("org.freedesktop.DBus.Error.UnknownMethod", "Not served by the test's Secret Service");
}

} // namespace cadro::test
