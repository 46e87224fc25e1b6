/*
 * Deletes a meeting after the user confirms it, and keeps the error text and busy state that the
 * page shows. remove() gathers the panel model and the alerts and hands them to the coroutine
 * run(), which asks, deletes, and reports through began() and ended(). Several deletes may
 * overlap, so the busy state is a count rather than a flag.
 */
#include "Cadro/history/SessionDeletion.h"

#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/shell/DesktopController.h"
#include "CadroCore/history/SessionLabels.h"

namespace cadro::history {

SessionDeletion::SessionDeletion(QObject *parent) : QObject(parent) {}

shell::DesktopController *SessionDeletion::desktop() const { return m_desktop.data(); }

void SessionDeletion::setDesktop(shell::DesktopController *desktop)
{
    if (m_desktop == desktop)
        return;
    m_desktop = desktop;
    if (desktop) {
        // The alerts are looked up at each question: start-up may replace them.
        attach(&desktop->appPanel(), [desktop = QPointer<shell::DesktopController>(desktop)] {
            return desktop ? desktop->alerts() : nullptr;
        });
    } else {
        // With no panel and an empty source, remove() returns before asking anything.
        attach(nullptr, {});
    }
    emit desktopChanged();
}

void SessionDeletion::attach(panel::AppPanelModel *panel, AlertsSource alerts)
{
    // Deletes already under way hold their own panel pointer and alerts, so a change here affects
    // later calls to remove().
    m_panel = panel;
    m_alerts = std::move(alerts);
}

void SessionDeletion::remove(const SessionSummary &session)
{
    // An empty std::function throws when called, hence the test before asking it for the alerts.
    std::shared_ptr<toolkit::Alerts> alerts = m_alerts ? m_alerts() : nullptr;
    if (!m_panel || !alerts)
        return;
    run(this, m_panel, std::move(alerts), session);
}

toolkit::Alert SessionDeletion::confirmationFor(const SessionSummary &session)
{
    return toolkit::Alert::question(toolkit::Alert::Style::Critical, QStringLiteral("Delete this session?"),
                                    QStringLiteral("\u201C") + sessionTitle(session)
                                        + QStringLiteral("\u201D and its summary will be permanently removed."),
                                    QStringLiteral("Delete"), QStringLiteral("Cancel"));
}

QString SessionDeletion::failureText(const APIError &error)
{
    return QStringLiteral("Couldn't delete the session: ") + error.message();
}

// Static, with everything it needs by value: the page may be gone at every resumption.
QCoro::Task<> SessionDeletion::run(QPointer<SessionDeletion> self, QPointer<panel::AppPanelModel> panel,
                                   std::shared_ptr<toolkit::Alerts> alerts, SessionSummary session)
{
    const bool confirmed = co_await alerts->run(confirmationFor(session));
    // Cancelling keeps the page's earlier error; a panel model gone with its desktop has
    // nothing left to delete from.
    if (!confirmed || !panel)
        co_return;
    // Follows the confirmation, so an open question doesn't count as deleting.
    if (self)
        self->began();
    const Expected<void, APIError> outcome = co_await panel->deleteSession(session.id);
    if (!self)
        co_return;
    self->ended(outcome ? QString() : failureText(outcome.error()));
}

void SessionDeletion::began()
{
    // Signals just when the count leaves zero: two overlapping deletes take it through 1, 2, 1, 0,
    // and `deleting` changes at the first and last step.
    if (m_running++ == 0)
        emit deletingChanged();
}

void SessionDeletion::ended(QString error)
{
    // The error is settled before the count drops, so a handler of deletingChanged already reads
    // this delete's outcome.
    if (m_deleteError != error) {
        m_deleteError = std::move(error);
        emit deleteErrorChanged();
    }
    if (--m_running == 0)
        emit deletingChanged();
}

} // namespace cadro::history
