#pragma once

#include "Cadro/panel/AppRoute.h"
#include "Cadro/panel/AppSection.h"
#include "Cadro/panel/LoadState.h"
#include "CadroCore/history/SessionSummary.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>

#include <optional>

namespace cadro {
class APIClient;
}

namespace cadro::panel {

// The state of the main panel: the section shown, the pages pushed above it, and the
// caches of server data its pages show. Main thread only; the desktop controller owns
// the one instance.
//
// So far navigation and the meetings-list state the desktop shell reads; the cached
// loads join them.
class AppPanelModel : public QObject {
    Q_OBJECT

public:
    // `api` must outlive the model. Sends nothing.
    explicit AppPanelModel(APIClient &api, QObject *parent = nullptr);

    AppSection section() const { return m_section; }
    const QList<AppRoute> &path() const { return m_path; }
    // +1 when the last move went forward, -1 when it went back.
    int direction() const { return m_direction; }
    const std::optional<QList<SessionSummary>> &sessions() const { return m_sessions; }
    const LoadState &sessionsState() const { return m_sessionsState; }
    const std::optional<QDateTime> &sessionsLoadedAt() const { return m_sessionsLoadedAt; }

    // Moves forward to `section` with `route` as the only pushed page (or none).
    void open(AppSection section, std::optional<AppRoute> route = std::nullopt);
    // Shows the section's root; nothing when it already shows with nothing pushed.
    void select(AppSection section);
    // Removes the top page; false when nothing is pushed.
    bool pop();
    // Fetches the meetings list unless it is fresh (or `force`).
    QCoro::Task<> loadSessions(bool force);
    // The first five meetings of the cached list.
    QList<SessionSummary> recentSessions() const;

signals:
    void sectionChanged();
    void pathChanged();
    void directionChanged();
    void sessionsChanged();
    void sessionsStateChanged();
    void sessionsLoadedAtChanged();

private:
    void setSection(AppSection section);
    void setDirection(int direction);

    APIClient &m_api;
    AppSection m_section = AppSection::Home;
    QList<AppRoute> m_path;
    int m_direction = 1;
    std::optional<QList<SessionSummary>> m_sessions;
    LoadState m_sessionsState;
    std::optional<QDateTime> m_sessionsLoadedAt;
};

} // namespace cadro::panel
