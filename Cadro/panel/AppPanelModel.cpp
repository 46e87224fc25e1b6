/*
 * Holds the main panel's navigation and its cached server data, and tells views about changes
 * through assign() or a direct emit. The loads and edits are coroutines that await a server call
 * and then write the answer into the caches; an edit touches them only after the server has
 * accepted it. The model can be destroyed during a wait, so coroutines that write members
 * afterwards hold a QPointer and check it first. They also call through a local copy of the API
 * object, which lives in the coroutine's frame and not in the model.
 */
#include "Cadro/panel/AppPanelModel.h"

#include "Cadro/panel/SessionsFetch.h"
#include "CadroCore/common/CancellationToken.h"
#include "CadroCore/common/SystemLiveClock.h"

#include <QCoroSignal>
#include <QPointer>

namespace cadro::panel {

AppPanelModel::AppPanelModel(APIClient &api, QObject *parent)
    : AppPanelModel(api, std::make_shared<SystemLiveClock>(), parent)
{
}

// `clock` is moved into m_clock, which is declared before m_sessionsAPI and so is ready when the
// latter is built. Later initialisers must read m_clock, since the parameter is empty by then.
AppPanelModel::AppPanelModel(APIClient &api, std::shared_ptr<LiveClock> clock, QObject *parent)
    : QObject(parent), m_clock(std::move(clock)), m_history(&api), m_sessionsAPI(&api, m_clock), m_accountAPI(api)
{
    // The key is computed from the section and the path and is not stored, so there is no old
    // value to compare: a change of either is passed on, and a move that changes both signals
    // twice.
    connect(this, &AppPanelModel::sectionChanged, this, &AppPanelModel::screenKeyChanged);
    connect(this, &AppPanelModel::pathChanged, this, &AppPanelModel::screenKeyChanged);
}

AppPanelModel::~AppPanelModel() = default;

// --- Navigation ----------------------------------------------------------------------

void AppPanelModel::setDirection(int direction)
{
    assign(m_direction, direction, &AppPanelModel::directionChanged);
}

void AppPanelModel::setSection(AppSection section)
{
    assign(m_section, section, &AppPanelModel::sectionChanged);
}

QString AppPanelModel::screenKey() const
{
    // A pushed page hides the section's own key. With nothing pushed, a section numbered 2 gives
    // "section-2".
    if (!m_path.isEmpty())
        return m_path.last().key();
    return QStringLiteral("section-") + QString::number(int(m_section));
}

void AppPanelModel::open(AppSection section, std::optional<AppRoute> route)
{
    setDirection(1);
    setSection(section);
    // sectionChanged has already gone out with the old path in place, so a screenKey read at that
    // moment can still name the old top page. The pathChanged below announces the final key.
    m_path.clear();
    if (route)
        m_path.append(*route);
    emit pathChanged();
    refresh();
}

void AppPanelModel::select(AppSection section)
{
    if (section == m_section && m_path.isEmpty())
        return;
    // Must run before setSection(), as it compares with the section being left: going from 3 to 1
    // gives -1, from 1 to 3 gives 1. Returning to the root of the same section counts as forward.
    setDirection(int(section) < int(m_section) ? -1 : 1);
    setSection(section);
    m_path.clear();
    emit pathChanged();
}

void AppPanelModel::push(AppRoute route)
{
    m_path.append(std::move(route));
    emit pathChanged();
}

bool AppPanelModel::pop()
{
    if (m_path.isEmpty())
        return false;
    setDirection(-1);
    m_path.removeLast();
    emit pathChanged();
    return true;
}

void AppPanelModel::setSetupsMode(std::optional<QString> mode)
{
    assign(m_setupsMode, std::move(mode), &AppPanelModel::setupsModeChanged);
}

// --- Loads -----------------------------------------------------------------------------

void AppPanelModel::refresh()
{
    // Three independent tasks, none awaited: each keeps running on its own.
    loadHome();
    loadSessions(true);
    loadPersonalization();
}

QCoro::Task<> AppPanelModel::loadHome()
{
    // The Loading state doubles as the "already running" flag, so each outcome below has to
    // replace it, or later loads would return here.
    if (m_homeState.kind == LoadState::Kind::Loading)
        co_return;
    QPointer<AppPanelModel> self(this);
    assign(m_homeState, LoadState::loading(), &AppPanelModel::homeStateChanged);
    const HistoryAPI history = m_history;
    auto answer = co_await history.home();
    if (!self)
        co_return;
    if (answer) {
        // The data is stored before the state turns to loaded, so a view that reacts to the state
        // finds the new value. A failure keeps the old data.
        assign(m_home, std::optional(std::move(*answer)), &AppPanelModel::homeChanged);
        assign(m_homeState, LoadState::loaded(), &AppPanelModel::homeStateChanged);
    } else {
        assign(m_homeState, LoadState::failed(answer.error().message()), &AppPanelModel::homeStateChanged);
    }
}

QCoro::Task<> AppPanelModel::pollHome()
{
    QPointer<AppPanelModel> self(this);
    // Neither checks nor sets m_homeState, so a poll is not held back by a running loadHome().
    const HistoryAPI history = m_history;
    auto answer = co_await history.home();
    if (self && answer)
        assign(m_home, std::optional(std::move(*answer)), &AppPanelModel::homeChanged);
}

QCoro::Task<> AppPanelModel::loadSessions(bool force)
{
    // This local reference keeps the fetch alive during the wait below, even after the model has
    // dropped its own.
    std::shared_ptr<SessionsFetch> fetch = m_loadingSessions;
    if (!fetch) {
        // After a success at 100 s on the clock, an unforced call at 129 s returns here and one at
        // 130 s fetches. Without an earlier success it fetches too.
        if (!force && m_sessionsLoadedOnClock && m_clock->now() - *m_sessionsLoadedOnClock < sessionsReuseWindow)
            co_return;
        fetch = std::make_shared<SessionsFetch>();
        // Stored before the fetch starts, because starting it announces the loading state: a
        // loadSessions() call made in response joins this fetch instead of starting another.
        m_loadingSessions = fetch;
        runSessionsFetch(fetch); // its own task: a caller that goes away does not stop it
    }
    // The fetch may have ended already, and waiting then for a signal that has been sent would not
    // return.
    if (!fetch->isFinished())
        co_await qCoro(fetch.get(), &SessionsFetch::finished);
}

QCoro::Task<> AppPanelModel::runSessionsFetch(std::shared_ptr<SessionsFetch> fetch)
{
    QPointer<AppPanelModel> self(this);
    assign(m_sessionsState, LoadState::loading(), &AppPanelModel::sessionsStateChanged);
    const HistoryAPI history = m_history;
    auto answer = co_await history.sessions();
    if (self) {
        if (answer) {
            assign(m_sessions, std::optional(std::move(*answer)), &AppPanelModel::sessionsChanged);
            // Set on success alone, so a failed fetch does not start a new reuse window.
            m_sessionsLoadedOnClock = m_clock->now();
            assign(m_sessionsLoadedAt, std::optional(QDateTime::currentDateTimeUtc()),
                   &AppPanelModel::sessionsLoadedAtChanged);
            assign(m_sessionsState, LoadState::loaded(), &AppPanelModel::sessionsStateChanged);
        } else {
            assign(m_sessionsState, LoadState::failed(answer.error().message()), &AppPanelModel::sessionsStateChanged);
        }
        // Cleared before finish() wakes the waiters, so one that calls loadSessions(true) again
        // starts a new fetch rather than joining this one.
        if (m_loadingSessions == fetch)
            m_loadingSessions.reset();
    }
    // Outside the check on `self`: callers waiting on the fetch must be released after a failure
    // or the model's destruction as well.
    fetch->finish();
}

QCoro::Task<> AppPanelModel::loadPersonalization()
{
    QPointer<AppPanelModel> self(this);
    const AccountAPI account = m_accountAPI;
    auto answer = co_await account.personalization();
    if (self && answer)
        assign(m_personalization, std::optional(std::move(*answer)), &AppPanelModel::personalizationChanged);
}

QCoro::Task<> AppPanelModel::loadSetups()
{
    if (m_setupsState.kind == LoadState::Kind::Loading)
        co_return;
    QPointer<AppPanelModel> self(this);
    assign(m_setupsState, LoadState::loading(), &AppPanelModel::setupsStateChanged);

    // Both requests start now; the templates are awaited first.
    const SessionsAPI api = m_sessionsAPI;
    CancellationSource catalogueCancellation;
    auto templatesCall = api.listSavedSetups();
    auto catalogueCall = api.fetchSetupOptions(catalogueCancellation.token());
    auto templates = co_await std::move(templatesCall);
    if (!templates) {
        // The catalogue is no longer wanted, but its call is still awaited, so that it ends before
        // this frame's `api` and cancellation source go away.
        catalogueCancellation.cancel();
        (void)co_await std::move(catalogueCall);
        if (self)
            assign(m_setupsState, LoadState::failed(templates.error().message()), &AppPanelModel::setupsStateChanged);
        co_return;
    }
    auto catalogue = co_await std::move(catalogueCall);
    if (!self)
        co_return;
    // The templates have arrived by now but are dropped, leaving the previous list and catalogue
    // in place together.
    if (!catalogue) {
        assign(m_setupsState, LoadState::failed(catalogue.error().message()), &AppPanelModel::setupsStateChanged);
        co_return;
    }
    assign(m_setups, std::optional(std::move(*templates)), &AppPanelModel::setupsChanged);
    assign(m_setupOptions, std::optional(std::move(*catalogue)), &AppPanelModel::setupOptionsChanged);
    assign(m_setupsState, LoadState::loaded(), &AppPanelModel::setupsStateChanged);
}

// --- Edits -----------------------------------------------------------------------------

QCoro::Task<Expected<SavedSetup, APIError>> AppPanelModel::createSetup(SavedSetupInput input)
{
    QPointer<AppPanelModel> self(this);
    const SessionsAPI api = m_sessionsAPI;
    auto created = co_await api.createSavedSetup(input);
    if (self && created) {
        // Works on a copy, so that assign() can compare it with the stored list and notify.
        QList<SavedSetup> list = m_setups.value_or(QList<SavedSetup>{});
        list.append(*created);
        assign(m_setups, std::optional(std::move(list)), &AppPanelModel::setupsChanged);
    }
    co_return created;
}

QCoro::Task<Expected<SavedSetup, APIError>> AppPanelModel::updateSetup(QString id, SavedSetupUpdate update)
{
    QPointer<AppPanelModel> self(this);
    const SessionsAPI api = m_sessionsAPI;
    auto changed = co_await api.updateSavedSetup(id, update);
    if (self && changed) {
        QList<SavedSetup> list = m_setups.value_or(QList<SavedSetup>{});
        // The server's record replaces the entry at its old position. If no entry has the id, a
        // loaded list stays equal and assign() stays silent.
        for (SavedSetup &setup : list)
            if (setup.id == id)
                setup = *changed;
        assign(m_setups, std::optional(std::move(list)), &AppPanelModel::setupsChanged);
    }
    co_return changed;
}

QCoro::Task<Expected<void, APIError>> AppPanelModel::deleteSetup(QString id)
{
    QPointer<AppPanelModel> self(this);
    const SessionsAPI api = m_sessionsAPI;
    auto deleted = co_await api.deleteSavedSetup(id);
    if (self && deleted) {
        // A list that was never loaded stays absent and does not become an empty one.
        if (m_setups)
            m_setups->removeIf([&](const SavedSetup &setup) { return setup.id == id; });
        emit setupsChanged();
    }
    co_return deleted;
}

QCoro::Task<Expected<void, APIError>> AppPanelModel::deleteSession(QString id)
{
    QPointer<AppPanelModel> self(this);
    const HistoryAPI history = m_history;
    auto deleted = co_await history.deleteSession(id);
    if (!self || !deleted)
        co_return deleted;
    if (m_sessions) {
        m_sessions->removeIf([&](const SessionSummary &meeting) { return meeting.id == id; });
        emit sessionsChanged();
    }
    // Applies just when the deleted meeting is the top page, whatever its review flag. The whole
    // path is cleared, not the top page alone.
    if (!m_path.isEmpty() && m_path.last().kind == AppRoute::Kind::SessionDetail && m_path.last().sessionID == id) {
        setDirection(-1);
        m_path.clear();
        emit pathChanged();
    }
    // The caller gets its answer once this returns, which is at once if a home load is already
    // running. A failed reload shows in homeState and leaves the result of the deletion unchanged.
    // No member is used afterwards, so `self` needs no second check.
    co_await loadHome();
    co_return deleted;
}

QList<SessionSummary> AppPanelModel::recentSessions() const
{
    // mid() stops at the end of the list, so three cached meetings give three.
    return m_sessions ? m_sessions->mid(0, 5) : QList<SessionSummary>{};
}

} // namespace cadro::panel
