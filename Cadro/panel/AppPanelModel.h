#pragma once

#include "Cadro/panel/AppRoute.h"
#include "Cadro/panel/AppSection.h"
#include "Cadro/panel/LoadState.h"
#include "CadroCore/account/AccountAPI.h"
#include "CadroCore/api/APIError.h"
#include "CadroCore/common/Expected.h"
#include "CadroCore/common/ViewValue.h"
#include "CadroCore/common/LiveClock.h"
#include "CadroCore/history/HistoryAPI.h"
#include "CadroCore/history/HomeResponse.h"
#include "CadroCore/history/SessionSummary.h"
#include "CadroCore/live/SavedSetup.h"
#include "CadroCore/live/SavedSetupInput.h"
#include "CadroCore/live/SavedSetupUpdate.h"
#include "CadroCore/live/SessionsAPI.h"
#include "CadroCore/live/SetupOptions.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

namespace cadro {
class APIClient;
}

namespace cadro::panel {

class SessionsFetch;

// The state of the main panel: the section shown, the pages pushed above it, and the
// caches of server data its pages show. Main thread only; the desktop controller owns
// the one instance.
//
// Every observed property notifies only when its value really changes; edits in place
// (a route pushed or popped, entries removed from a list) always notify. An operation
// that changes the direction and the path or section sets the direction first, since
// views react at once to the notification.
//
// Waits and the meetings list's reuse window run on the LiveClock; `sessionsLoadedAt`
// is the wall-clock instant of the last successful fetch, for display only.
//
// Pages reach the one instance through the router or the desktop controller and bind to
// the properties below; the meetings and templates lists reach them as list models
// (SessionListModel, SetupListModel). An absent record reads as an empty one beside its
// `has…` flag.
class AppPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the desktop controller")
    Q_PROPERTY(cadro::panel::AppSections::Section section READ section NOTIFY sectionChanged FINAL)
    Q_PROPERTY(QList<cadro::panel::AppRoute> path READ path NOTIFY pathChanged FINAL)
    Q_PROPERTY(int direction READ direction WRITE setDirection NOTIFY directionChanged FINAL)
    Q_PROPERTY(QString screenKey READ screenKey NOTIFY screenKeyChanged FINAL)
    Q_PROPERTY(cadro::HomeResponse home READ homeOrEmpty NOTIFY homeChanged FINAL)
    Q_PROPERTY(bool hasHome READ hasHome NOTIFY homeChanged FINAL)
    Q_PROPERTY(cadro::panel::LoadState homeState READ homeState NOTIFY homeStateChanged FINAL)
    Q_PROPERTY(cadro::Personalization personalization READ personalizationOrEmpty NOTIFY personalizationChanged FINAL)
    Q_PROPERTY(bool hasPersonalization READ hasPersonalization NOTIFY personalizationChanged FINAL)
    Q_PROPERTY(bool hasSessions READ hasSessions NOTIFY sessionsChanged FINAL)
    Q_PROPERTY(cadro::panel::LoadState sessionsState READ sessionsState NOTIFY sessionsStateChanged FINAL)
    Q_PROPERTY(QVariant sessionsLoadedAt READ sessionsLoadedAtValue NOTIFY sessionsLoadedAtChanged FINAL)
    Q_PROPERTY(bool hasSetups READ hasSetups NOTIFY setupsChanged FINAL)
    Q_PROPERTY(cadro::panel::LoadState setupsState READ setupsState NOTIFY setupsStateChanged FINAL)
    Q_PROPERTY(QString setupsMode READ setupsModeText WRITE setSetupsModeText NOTIFY setupsModeChanged FINAL)

public:
    // An unforced meetings load within this long of the last success fetches nothing.
    static constexpr std::chrono::seconds sessionsReuseWindow{30};

    // `api` must outlive the model. Sends nothing.
    explicit AppPanelModel(APIClient &api, QObject *parent = nullptr);
    AppPanelModel(APIClient &api, std::shared_ptr<LiveClock> clock, QObject *parent = nullptr);
    ~AppPanelModel() override;

    const HistoryAPI &history() const { return m_history; }
    const SessionsAPI &sessionsAPI() const { return m_sessionsAPI; }
    const AccountAPI &accountAPI() const { return m_accountAPI; }

    // --- Navigation ------------------------------------------------------------------
    AppSection section() const { return m_section; }
    const QList<AppRoute> &path() const { return m_path; }
    // +1 when the last move went forward, -1 when it went back.
    int direction() const { return m_direction; }
    void setDirection(int direction);
    // The identity of the screen on view: the top route's key, else "section-" and the
    // section's number.
    QString screenKey() const;

    // Moves forward to `section` with `route` as the only pushed page (or none), then
    // starts the panel's loads.
    void open(AppSection section, std::optional<AppRoute> route = std::nullopt);
    // Shows the section's root; nothing when it already shows with nothing pushed.
    Q_INVOKABLE void select(cadro::panel::AppSections::Section section);
    // Appends a page; the caller sets the direction first.
    Q_INVOKABLE void push(cadro::panel::AppRoute route);
    // Removes the top page; false (and nothing changes) when nothing is pushed.
    Q_INVOKABLE bool pop();

    // --- Caches ------------------------------------------------------------------------
    const std::optional<HomeResponse> &home() const { return m_home; }
    const LoadState &homeState() const { return m_homeState; }
    const std::optional<Personalization> &personalization() const { return m_personalization; }
    const std::optional<QList<SessionSummary>> &sessions() const { return m_sessions; }
    const LoadState &sessionsState() const { return m_sessionsState; }
    const std::optional<QDateTime> &sessionsLoadedAt() const { return m_sessionsLoadedAt; }
    bool isLoadingSessions() const { return m_loadingSessions != nullptr; }
    const std::optional<QList<SavedSetup>> &setups() const { return m_setups; }
    const std::optional<SetupOptions> &setupOptions() const { return m_setupOptions; }
    const LoadState &setupsState() const { return m_setupsState; }
    // The mode tab last chosen on the templates page, and the mode of the template saved last.
    const std::optional<QString> &setupsMode() const { return m_setupsMode; }
    void setSetupsMode(std::optional<QString> mode);

    // --- Loads and edits ---------------------------------------------------------------
    // Starts the home, meetings (forced) and personalization loads side by side.
    Q_INVOKABLE void refresh();
    // Returns at once while a home load runs.
    QCoro::Task<> loadHome();
    // One fetch of the home data for the home page's poll: a success replaces the cached
    // value when it differs; the load state stays as it is and a failure is dropped.
    QCoro::Task<> pollHome();
    // Joins the fetch that runs, whatever `force`; otherwise fetches unless unforced and
    // within the reuse window of the last success.
    QCoro::Task<> loadSessions(bool force);
    // Failures leave the old record and show nothing.
    QCoro::Task<> loadPersonalization();
    // Templates and catalogue at once; the caches change only when both arrive. Returns
    // at once while a templates load runs.
    QCoro::Task<> loadSetups();
    QCoro::Task<Expected<SavedSetup, APIError>> createSetup(SavedSetupInput input);
    QCoro::Task<Expected<SavedSetup, APIError>> updateSetup(QString id, SavedSetupUpdate update);
    QCoro::Task<Expected<void, APIError>> deleteSetup(QString id);
    // Deletes the meeting, drops it from the list, leaves its detail page when that is on
    // top, and reloads the home data.
    QCoro::Task<Expected<void, APIError>> deleteSession(QString id);
    // The first five meetings of the cached list.
    QList<SessionSummary> recentSessions() const;

    // --- For views -----------------------------------------------------------------------
    // The loads above, started from a page: their outcome shows in the state properties.
    Q_INVOKABLE void startHomeLoad() { loadHome(); }
    Q_INVOKABLE void startSessionsLoad(bool force) { loadSessions(force); }
    Q_INVOKABLE void startPersonalizationLoad() { loadPersonalization(); }
    Q_INVOKABLE void startSetupsLoad() { loadSetups(); }

    HomeResponse homeOrEmpty() const { return m_home.value_or(HomeResponse()); }
    bool hasHome() const { return m_home.has_value(); }
    Personalization personalizationOrEmpty() const { return m_personalization.value_or(Personalization()); }
    bool hasPersonalization() const { return m_personalization.has_value(); }
    bool hasSessions() const { return m_sessions.has_value(); }
    QVariant sessionsLoadedAtValue() const { return viewValue(m_sessionsLoadedAt); }
    bool hasSetups() const { return m_setups.has_value(); }
    QString setupsModeText() const { return m_setupsMode.value_or(QString()); }
    void setSetupsModeText(const QString &mode) { setSetupsMode(mode); }

signals:
    void sectionChanged();
    void pathChanged();
    void directionChanged();
    void homeChanged();
    void homeStateChanged();
    void personalizationChanged();
    void sessionsChanged();
    void sessionsStateChanged();
    void sessionsLoadedAtChanged();
    void setupsChanged();
    void setupOptionsChanged();
    void setupsStateChanged();
    void setupsModeChanged();
    // The section or the path changed, and with them perhaps the key.
    void screenKeyChanged();

private:
    // Stores the value and notifies, only when it differs.
    template <class T>
    void assign(T &member, T value, void (AppPanelModel::*changed)())
    {
        if (member == value)
            return;
        member = std::move(value);
        emit(this->*changed)();
    }
    void setSection(AppSection section);
    QCoro::Task<> runSessionsFetch(std::shared_ptr<SessionsFetch> fetch);

    std::shared_ptr<LiveClock> m_clock;
    HistoryAPI m_history;
    SessionsAPI m_sessionsAPI;
    AccountAPI m_accountAPI;

    AppSection m_section = AppSection::Home;
    QList<AppRoute> m_path;
    int m_direction = 1;

    std::optional<HomeResponse> m_home;
    LoadState m_homeState;
    std::optional<Personalization> m_personalization;
    std::optional<QList<SessionSummary>> m_sessions;
    LoadState m_sessionsState;
    std::optional<QDateTime> m_sessionsLoadedAt;
    // The clock's reading at the last success: the reuse window is not fooled by a wall
    // clock set back.
    std::optional<LiveClock::Duration> m_sessionsLoadedOnClock;
    std::shared_ptr<SessionsFetch> m_loadingSessions;
    std::optional<QList<SavedSetup>> m_setups;
    std::optional<SetupOptions> m_setupOptions;
    LoadState m_setupsState;
    std::optional<QString> m_setupsMode;
};

} // namespace cadro::panel
