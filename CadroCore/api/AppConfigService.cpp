#include "CadroCore/api/AppConfigService.h"

#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/AppConfigAnswer.h"
#include "CadroCore/api/UserDefaults.h"
#include "cadro/BuildConfig.h"

#include <QCoroSignal>
#include <QPointer>

namespace cadro {

namespace detail {

// One fetch under way. Refreshes that join it wait for `finished`; they hold it by a
// shared pointer, so they are woken even if the service goes away meanwhile.
class AppConfigFlight : public QObject {
    Q_OBJECT
signals:
    void finished();
};

} // namespace detail

namespace {

QCoro::Task<Expected<QByteArray, APIError>> clientGone()
{
    co_return Unexpected{APIError::network(QStringLiteral("The API client is gone"))};
}

} // namespace

AppConfigService::AppConfigService(Fetch fetch, UserDefaults &defaults, LiveClock &clock,
                                   LiveClock::Duration minInterval, QString appVersion, QObject *parent)
    : QObject(parent), m_fetch(std::move(fetch)), m_defaults(defaults), m_clock(clock), m_minInterval(minInterval),
      m_appVersion(std::move(appVersion))
{
    loadCache();
}

AppConfigService::AppConfigService(APIClient &api, UserDefaults &defaults, LiveClock &clock, QObject *parent)
    : AppConfigService(
          [client = QPointer<APIClient>(&api)]() {
              if (!client)
                  return clientGone();
              return client->data(HTTPMethod::Get, QStringLiteral("/app-config"));
          },
          defaults, clock, defaultMinInterval, QString::fromUtf8(build::appVersion), parent)
{
}

AppConfigService::~AppConfigService() = default;

bool AppConfigService::isEnabled(const QString &name) const { return m_flags.value(name, false); }

bool AppConfigService::isUpdateRequired() const { return m_policy.status == AppVersionStatus::UpdateRequired; }

bool AppConfigService::shouldShowRecommendedUpdate() const
{
    if (m_policy.status != AppVersionStatus::UpdateRecommended)
        return false;
    // A mark of another type counts as no mark.
    const auto dismissed = m_defaults.string(QString::fromLatin1(dismissedRecommendedKey));
    return !dismissed || *dismissed != QStringLiteral("v:") + m_policy.recommended;
}

void AppConfigService::dismissRecommendedUpdate()
{
    m_defaults.setString(QString::fromLatin1(dismissedRecommendedKey), QStringLiteral("v:") + m_policy.recommended);
    ++m_dismissals;
    emit dismissalsChanged();
}

QCoro::Task<> AppConfigService::refresh(bool force)
{
    if (m_inFlight) {
        const std::shared_ptr<detail::AppConfigFlight> flight = m_inFlight;
        co_await qCoro(flight.get(), &detail::AppConfigFlight::finished);
        co_return;
    }

    // The monotonic clock: a change of the wall clock neither hastens nor holds back a fetch.
    const LiveClock::Duration now = m_clock.now();
    if (!force && m_lastAttempt && now - *m_lastAttempt < m_minInterval)
        co_return;
    m_lastAttempt = now;

    const auto flight = std::make_shared<detail::AppConfigFlight>();
    m_inFlight = flight;
    const QPointer<AppConfigService> self(this);
    const Fetch fetch = m_fetch;
    const Expected<QByteArray, APIError> answer = co_await fetch();

    if (self) {
        // Any failure is dropped without a message; the earlier configuration stays.
        const bool applied = answer && apply(*answer);
        if (applied) {
            m_defaults.setBytes(QString::fromLatin1(cacheKey), *answer);
            m_defaults.setString(QString::fromLatin1(cacheAppVersionKey), m_appVersion);
        } else {
            m_lastAttempt.reset(); // a failed fetch does not count toward the interval
        }
        m_inFlight.reset();
    }
    emit flight->finished();
}

bool AppConfigService::apply(const QByteArray &body)
{
    const auto answer = AppConfigAnswer::read(body);
    if (!answer)
        return false;
    setFlags(answer->flags);
    setPolicy(answer->policy);
    return true;
}

void AppConfigService::loadCache()
{
    // A cache written by another version of the application (or a value of another type
    // under either key) is ignored.
    const auto version = m_defaults.string(QString::fromLatin1(cacheAppVersionKey));
    if (!version || *version != m_appVersion)
        return;
    const auto body = m_defaults.bytes(QString::fromLatin1(cacheKey));
    if (!body)
        return;
    apply(*body);
}

void AppConfigService::setPolicy(const AppVersionPolicy &policy)
{
    if (policy == m_policy)
        return;
    m_policy = policy;
    emit policyChanged();
}

void AppConfigService::setFlags(const QMap<QString, bool> &flags)
{
    if (flags == m_flags)
        return;
    m_flags = flags;
    emit flagsChanged();
}

} // namespace cadro

#include "AppConfigService.moc"
