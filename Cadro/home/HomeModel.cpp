/*
 * Derives what the home page shows from the followed desktop's panel model and signed-in user, and
 * keeps a pending analysis fresh by polling. The getters hold no copies: they read the panel model
 * on each call and give an empty or placeholder value without a desktop. update() compares the
 * seen and pending flags with the pair it last acted on, then starts or stops the poll. A run
 * counter ties the poll coroutine to the state it was started for, so a stale run ends itself
 * after its next wait.
 */
#include "Cadro/home/HomeModel.h"

#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/shell/DesktopController.h"
#include "CadroCore/account/AuthService.h"
#include "CadroCore/history/SessionLabels.h"
#include "CadroCore/live/SessionMode.h"

#include <QCoreApplication>

namespace cadro::home {

namespace {
QString dashboardText(const char *text) { return QCoreApplication::translate("HomeModel", text); }
} // namespace

HomeModel::HomeModel(QObject *parent)
    : Presenter(parent),
      m_time{[] { return QDateTime::currentDateTime(); }, QTimeZone::systemTimeZone()}
{
}

HomeModel::~HomeModel()
{
    // A poll asleep on the clock wakes at once and finds its run over.
    stopTasks();
}

shell::DesktopController *HomeModel::followed() const
{
    // The cast is unchecked, so the presenter's source must be a DesktopController, which is what
    // setDesktop() passes. A null source stays null, and callers test for it.
    return static_cast<shell::DesktopController *>(source());
}

shell::DesktopController *HomeModel::desktop() const { return followed(); }

void HomeModel::setDesktop(shell::DesktopController *desktop)
{
    if (setSource(desktop))
        emit desktopChanged();
}

void HomeModel::setOnScreen(bool onScreen)
{
    if (onScreen == m_onScreen)
        return;
    // Stored before the signal and rederive(), because isSeen() reads this field and must see the
    // new value.
    m_onScreen = onScreen;
    emit onScreenChanged();
    rederive();
}

void HomeModel::setTimeSource(TimeSource source)
{
    // The greeting and the week figures both read this source. `now` must hold a callable: an
    // empty std::function throws when greeting() or week() calls it.
    m_time = std::move(source);
    rederive();
}

void HomeModel::followSource(QObject &source)
{
    auto &desktop = static_cast<shell::DesktopController &>(source);
    // The tracked signals cover the inputs of the getters: mode, panel content, section and path
    // decide isSeen(), the auth state feeds the greeting, and the remaining panel signals feed the
    // cards and the pending flag. A getter that reads something new needs its signal added here.
    track(desktop, {&shell::DesktopController::modeChanged, &shell::DesktopController::panelContentChanged});
    track(desktop.auth(), {&AuthService::stateChanged});
    track(desktop.appPanel(), {&panel::AppPanelModel::sectionChanged, &panel::AppPanelModel::pathChanged,
                               &panel::AppPanelModel::homeChanged, &panel::AppPanelModel::homeStateChanged,
                               &panel::AppPanelModel::sessionsChanged,
                               &panel::AppPanelModel::personalizationChanged});
}

// --- Derived values -------------------------------------------------------------------------

bool HomeModel::isSeen() const
{
    if (!m_onScreen || !followed())
        return false;
    const panel::AppPanelModel &model = followed()->appPanel();
    return followed()->mode() == shell::DesktopMode::Panel && followed()->panelContent() == shell::PanelContent::App
           && model.section() == panel::AppSection::Home && model.path().isEmpty();
}

QString HomeModel::greeting() const
{
    // Without a desktop or a signed-in user the greeting still appears, just without a name.
    const std::optional<User> user = followed() ? followed()->auth().currentUser() : std::nullopt;
    return greetingFor(m_time.now(), m_time.zone, firstNameOf(user));
}

HomeModel::Body HomeModel::body() const
{
    if (!followed())
        return Body::Skeleton;
    const panel::AppPanelModel &model = followed()->appPanel();
    // Cached data win over a failed state, so a failed reload keeps the cards up and
    // showsLoadFailure() reports it. The failure body is left for a load that failed with nothing
    // cached.
    if (model.home())
        return Body::Cards;
    return model.homeState().isFailed() ? Body::Failure : Body::Skeleton;
}

bool HomeModel::showsLoadFailure() const
{
    return followed() && followed()->appPanel().home() && followed()->appPanel().homeState().isFailed();
}

bool HomeModel::isAnalysisPending() const { return followed() && isPending(followed()->appPanel().home()); }

bool HomeModel::showsReviewPrompt() const
{
    if (!followed())
        return false;
    const auto &home = followed()->appPanel().home();
    return home && home->latestSession && !home->lastSessionReviewed;
}

QString HomeModel::reviewTitle() const
{
    // showsReviewPrompt() has already checked the desktop, the home data and the latest session,
    // which makes these dereferences valid.
    return showsReviewPrompt() ? sessionTitle(*followed()->appPanel().home()->latestSession) : QString();
}

HomeThreeC HomeModel::threeC() const
{
    if (!followed() || !followed()->appPanel().home())
        return {};
    const HomeResponse &home = *followed()->appPanel().home();
    return HomeThreeC::of(home.recentPerformance, home.recentPerformanceAnalysis);
}

HomeSales HomeModel::sales() const
{
    if (!followed() || !followed()->appPanel().home())
        return {};
    return HomeSales::of(followed()->appPanel().home()->salesProgress);
}

bool HomeModel::showsSkills() const
{
    return followed() && followed()->appPanel().home() && followed()->appPanel().home()->skillProfile;
}

HomeSkills HomeModel::skills() const
{
    if (!showsSkills())
        return {};
    return HomeSkills::of(*followed()->appPanel().home()->skillProfile);
}

HomeWeekStats HomeModel::week() const
{
    if (!followed())
        return {};
    const panel::AppPanelModel &model = followed()->appPanel();
    return HomeWeekStats::compute(model.sessions(), model.personalization(), m_time.now(), m_time.zone);
}

// --- Verbs ------------------------------------------------------------------------------------

void HomeModel::openReview()
{
    if (!showsReviewPrompt())
        return;
    panel::AppPanelModel &model = followed()->appPanel();
    // The id is copied out first, so it does not depend on the cached home data staying unchanged
    // during the calls below.
    const QString id = model.home()->latestSession->id;
    // Set before the push, so the direction is already in place when the path changes.
    model.setDirection(1);
    model.push(panel::AppRoute::sessionDetail(id, true));
}

void HomeModel::showMeetings()
{
    if (!followed())
        return;
    followed()->appPanel().setDirection(1);
    followed()->appPanel().select(panel::AppSection::Sessions);
}

void HomeModel::startSales()
{
    if (followed())
        followed()->startLiveSession(SessionMode::sales().id);
}

// --- Tasks ------------------------------------------------------------------------------------

void HomeModel::update()
{
    const bool seen = isSeen();
    const bool pending = isAnalysisPending();
    // While home stays unseen, a change of the pending flag is ignored. The old m_pollKey does no
    // harm then, because becoming seen differs in `seen` and gets past this test. While seen,
    // pending going from false to true also gets past it and starts the poll.
    if (seen == m_seen && (!seen || pending == m_pollKey))
        return;
    // Must be worked out before m_seen is overwritten below.
    const bool arrived = seen && !m_seen;
    // Both fields are stored before any task starts. Should the load below signal at once and lead
    // back into update(), the nested call finds the same state and returns.
    m_seen = seen;
    m_pollKey = pending;
    if (!seen) {
        stopTasks();
        return;
    }
    // Only an arrival loads the record; a change of the pending flag while seen goes straight to
    // the poll.
    if (arrived)
        followed()->appPanel().startPersonalizationLoad();
    restartPoll();
}

void HomeModel::stopTasks()
{
    // The counter goes up before the cancel. If cancelling resumes the sleeping poll at once, it
    // must already find its run number outdated: a poll started as run 3 then reads 4 and ends.
    ++m_pollRun;
    if (m_pollCancel)
        m_pollCancel->cancel();
    // An empty source is what isPolling() reports as no poll.
    m_pollCancel.reset();
}

void HomeModel::restartPoll()
{
    // The old run ends first, even when no new one follows, so at most one run is current. The
    // bumped counter is also the number handed to the new poll below.
    stopTasks();
    if (!m_pollKey)
        return;
    m_pollCancel.emplace();
    poll(this, m_pollRun, m_pollCancel->token());
}

// Static, with the model in a QPointer kept in the coroutine's frame: the model may be destroyed
// while the poll sleeps or fetches, and the pointer then reads as null where a plain `this` would
// dangle.
QCoro::Task<> HomeModel::poll(QPointer<HomeModel> self, quint64 run, CancellationToken token)
{
    // The run is over once the dashboard is gone or has bumped its counter (it left, or
    // the pending flag changed); the flag itself is not tested again here.
    const auto over = [&self, run] { return !self || self->m_pollRun != run || !self->followed(); };
    while (!over()) {
        (void)co_await self->followed()->clock().sleep(pollInterval, token);
        // The sleep's result is ignored because over() decides: stopTasks() bumps the counter
        // whenever it cancels. The test must come before `self` is used again.
        if (over())
            co_return;
        // The model keeps an equal answer silently and drops a failure; an answer that
        // arrives after this run ended is still kept.
        co_await self->followed()->appPanel().pollHome();
    }
}

// --- Rules ------------------------------------------------------------------------------------

QString HomeModel::greetingFor(const QDateTime &now, const QTimeZone &zone,
                                   const std::optional<QString> &firstName)
{
    // Only the hour counts, after conversion to the zone: 04:59 is hour 4 and still evening, 11:59
    // is morning, 17:59 is afternoon and 18:00 is evening.
    const int hour = now.toTimeZone(zone).time().hour();
    const QString band = hour >= 5 && hour <= 11    ? dashboardText("Good morning")
                         : hour >= 12 && hour <= 17 ? dashboardText("Good afternoon")
                                                    : dashboardText("Good evening");
    return firstName ? band + QStringLiteral(", ") + *firstName : band;
}

std::optional<QString> HomeModel::firstNameOf(const std::optional<User> &user)
{
    if (!user)
        return std::nullopt;
    // Skipping empty parts makes leading and doubled spaces harmless, and a name of spaces alone
    // falls through to the address.
    const QStringList names = user->name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!names.isEmpty())
        return names.first();
    // An address without "@" is returned whole.
    const QStringList address = user->email.split(QLatin1Char('@'), Qt::SkipEmptyParts);
    if (!address.isEmpty())
        return address.first();
    return std::nullopt;
}

bool HomeModel::isPending(const std::optional<HomeResponse> &home)
{
    // An absent response or an absent analysis counts as not pending, so neither starts a poll.
    return home && home->recentPerformanceAnalysis && home->recentPerformanceAnalysis->status == u"pending";
}

} // namespace cadro::home
