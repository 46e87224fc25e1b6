#pragma once

#include "CadroCore/api/APIError.h"
#include "CadroCore/api/AppVersionPolicy.h"
#include "CadroCore/common/Expected.h"
#include "CadroCore/common/LiveClock.h"

#include <QByteArray>
#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace cadro {

class APIClient;
class UserDefaults;
namespace detail {
class AppConfigFlight;
}

// The service's remote configuration for the desktop application: named feature flags
// and the version policy, which may recommend or require an update.
//
// The last good answer is cached in the user defaults for the running version, so the
// policy is known at start before any request. Unforced refreshes fetch at most once per
// `minInterval` on the monotonic clock; a failed fetch does not count. Concurrent
// refreshes share one fetch. Lives on the main thread.
class AppConfigService : public QObject {
    Q_OBJECT
    Q_PROPERTY(cadro::AppVersionPolicy policy READ policy NOTIFY policyChanged FINAL)
    Q_PROPERTY(QMap<QString, bool> flags READ flags NOTIFY flagsChanged FINAL)
    // Dismissals in this process; views that asked shouldShowRecommendedUpdate() ask again
    // when it changes.
    Q_PROPERTY(int dismissals READ dismissals NOTIFY dismissalsChanged FINAL)

public:
    using Fetch = std::function<QCoro::Task<Expected<QByteArray, APIError>>()>;

    // User-defaults keys.
    static constexpr const char *cacheKey = "cadro.appConfig.cache.v1";
    static constexpr const char *cacheAppVersionKey = "cadro.appConfig.cacheAppVersion.v1";
    static constexpr const char *dismissedRecommendedKey = "cadro.appConfig.dismissedRecommended.v1";

    static constexpr LiveClock::Duration defaultMinInterval = std::chrono::seconds(600);

    // From its parts; loads the cache of `appVersion` and sends nothing. `defaults` and
    // `clock` must outlive the service.
    AppConfigService(Fetch fetch, UserDefaults &defaults, LiveClock &clock, LiveClock::Duration minInterval,
                     QString appVersion, QObject *parent = nullptr);
    // The application's: an authenticated GET "/app-config" through `api`, every 600 s at
    // most, for the version this build reports.
    AppConfigService(APIClient &api, UserDefaults &defaults, LiveClock &clock, QObject *parent = nullptr);
    ~AppConfigService() override;

    AppVersionPolicy policy() const { return m_policy; }
    QMap<QString, bool> flags() const { return m_flags; }
    int dismissals() const { return m_dismissals; }

    // The named flag of the last good configuration; false when it holds no such flag.
    Q_INVOKABLE bool isEnabled(const QString &name) const;
    Q_INVOKABLE bool isUpdateRequired() const;
    // An update is recommended and the user has not dismissed this recommended version.
    Q_INVOKABLE bool shouldShowRecommendedUpdate() const;
    // Remembers that the user dismissed the current recommended version.
    Q_INVOKABLE void dismissRecommendedUpdate();

    // Fetches the configuration unless an unforced refresh comes within `minInterval` of
    // the last counted fetch; joins the fetch in flight whatever `force` says. Completes
    // when that fetch has ended; never fails.
    QCoro::Task<> refresh(bool force);

signals:
    void policyChanged();
    void flagsChanged();
    void dismissalsChanged();

private:
    // Applies a configuration answer; false (and nothing changed) unless it is a JSON object.
    bool apply(const QByteArray &body);
    void loadCache();
    void setPolicy(const AppVersionPolicy &policy);
    void setFlags(const QMap<QString, bool> &flags);

    Fetch m_fetch;
    UserDefaults &m_defaults;
    LiveClock &m_clock;
    LiveClock::Duration m_minInterval;
    QString m_appVersion;

    AppVersionPolicy m_policy;
    QMap<QString, bool> m_flags;
    int m_dismissals = 0;
    std::optional<LiveClock::Duration> m_lastAttempt;
    std::shared_ptr<detail::AppConfigFlight> m_inFlight; // the fetch under way
};

} // namespace cadro
