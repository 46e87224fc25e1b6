// GLib's headers use `signals` as an identifier, which Qt defines as a keyword macro:
// GLib comes before every Qt header.
#include <gio/gio.h>

#include "CadroCore/api/KeyringTokenStore.h"

#include "CadroCore/api/KeyringSecrets.h"

#include <QCoroSignal>
#include <QPointer>

namespace cadro {

namespace {

constexpr qint32 kCancelledStatus = 300 + G_IO_ERROR_CANCELLED;

using Outcome = KeyringCall::Outcome;

// Waits for the call's outcome, giving it up once it has waited `bound` for the service
// without an answer; a wait for the user is not counted. Touches no store: the store may
// be gone when a report resumes it.
QCoro::Task<Outcome> settle(std::shared_ptr<KeyringCall> call, std::shared_ptr<LiveClock> clock,
                            LiveClock::Duration bound)
{
    while (!call->isFinished()) {
        if (call->wait() == KeyringWait::User) {
            co_await qCoro(call.get(), &KeyringCall::changed);
            continue;
        }
        const bool expired = co_await clock->sleep(bound, call->untilChanged());
        if (expired && !call->isFinished() && call->wait() == KeyringWait::Service) {
            call->abort();
            co_return Unexpected{TokenStoreError{KeyringTokenStore::kTimedOutStatus}};
        }
    }
    co_return call->outcome();
}

// Of a write's outcome, whether it went through.
Outcome done(const Expected<void, TokenStoreError> &written)
{
    if (!written)
        return Unexpected{written.error()};
    return StoredTokens{};
}

std::optional<QString> nonEmpty(const QString &token)
{
    return token.isEmpty() ? std::nullopt : std::optional<QString>(token);
}

} // namespace

KeyringTokenStore::KeyringTokenStore(const QString &service, std::shared_ptr<LiveClock> clock,
                                     LiveClock::Duration serviceBound)
    : m_service(service), m_serviceUtf8(service.toUtf8()), m_clock(std::move(clock)), m_serviceBound(serviceBound)
{
    // One thread: the keyring sees the calls in the order they were made.
    m_worker.setMaxThreadCount(1);
}

KeyringTokenStore::~KeyringTokenStore()
{
    std::vector<std::shared_ptr<KeyringCall>> open;
    for (const auto &weak : m_calls)
        if (auto call = weak.lock())
            open.push_back(std::move(call));
    for (const auto &call : open)
        call->abort();
    m_worker.waitForDone();
    // Their reports went with the relay: whoever still waits hears of the end here.
    for (const auto &call : open)
        call->finish(Unexpected{TokenStoreError{kCancelledStatus}});
}

QCoro::Task<Outcome> KeyringTokenStore::run(Work work)
{
    std::shared_ptr<GCancellable> cancellable(g_cancellable_new(), g_object_unref);
    auto call = std::make_shared<KeyringCall>([cancellable] { g_cancellable_cancel(cancellable.get()); });
    std::erase_if(m_calls, [](const std::weak_ptr<KeyringCall> &weak) { return weak.expired(); });
    m_calls.push_back(call);

    QObject *relay = &m_relay;
    const QPointer<KeyringCall> target(call.get());
    m_worker.start([relay, target, cancellable, work = std::move(work), service = m_serviceUtf8] {
        const KeyringSecrets secrets(service, cancellable.get(), [relay, target](KeyringWait wait) {
            QMetaObject::invokeMethod(
                relay, [target, wait] { if (target) target->setWait(wait); }, Qt::QueuedConnection);
        });
        Outcome outcome = work(secrets);
        QMetaObject::invokeMethod(
            relay, [target, outcome = std::move(outcome)] { if (target) target->finish(outcome); },
            Qt::QueuedConnection);
    });
    co_return co_await settle(std::move(call), m_clock, m_serviceBound);
}

QCoro::Task<Expected<StoredTokens, TokenStoreError>> KeyringTokenStore::read()
{
    if (m_known)
        co_return Outcome(*m_known); // a copy: QCoro moves from any other lvalue
    if (const std::shared_ptr<KeyringCall> flight = m_reading) {
        while (!flight->isFinished())
            co_await qCoro(flight.get(), &KeyringCall::changed);
        co_return flight->outcome();
    }
    co_return co_await readOnce();
}

QCoro::Task<Outcome> KeyringTokenStore::readOnce()
{
    auto flight = std::make_shared<KeyringCall>([] {});
    m_reading = flight;
    const quint64 writes = m_writes;
    const QPointer<QObject> alive(&m_relay);
    Work work = [](const KeyringSecrets &secrets) { return secrets.read(); };
    Outcome outcome = co_await run(std::move(work));
    if (alive) {
        if (m_reading == flight)
            m_reading.reset();
        if (outcome && m_writes == writes)
            m_known = *outcome;
        else if (outcome && m_known)
            outcome = *m_known; // written meanwhile: that is newer than what was read
    }
    flight->finish(outcome);
    co_return outcome;
}

QCoro::Task<Expected<void, TokenStoreError>> KeyringTokenStore::save(std::optional<QString> accessToken,
                                                                     std::optional<QString> refreshToken)
{
    ++m_writes;
    const QPointer<QObject> alive(&m_relay);
    Work work = [accessToken, refreshToken](const KeyringSecrets &secrets) {
        return done(secrets.write(accessToken, refreshToken));
    };
    const Outcome outcome = co_await run(std::move(work));
    if (!outcome) {
        if (alive)
            m_known.reset(); // the items may be gone or unchanged: read them again next time
        co_return Unexpected{outcome.error()};
    }
    if (alive) {
        if (m_known) {
            if (accessToken)
                m_known->accessToken = nonEmpty(*accessToken);
            if (refreshToken)
                m_known->refreshToken = nonEmpty(*refreshToken);
        } else if (accessToken && refreshToken) {
            m_known = StoredTokens{nonEmpty(*accessToken), nonEmpty(*refreshToken)};
        }
    }
    co_return Expected<void, TokenStoreError>{};
}

QCoro::Task<> KeyringTokenStore::clear()
{
    ++m_writes;
    // Signed out for this process even if the keyring cannot be reached.
    m_known = StoredTokens{};
    Work work = [](const KeyringSecrets &secrets) { return done(secrets.remove()); };
    co_await run(std::move(work));
}

} // namespace cadro
