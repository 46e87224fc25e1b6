#pragma once

#include "Cadro/toolkit/Alerts.h"
#include "CadroCore/api/APIError.h"
#include "CadroCore/history/SessionSummary.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace cadro::panel {
class AppPanelModel;
}

namespace cadro::shell {
class DesktopController;
}

namespace cadro::history {

// The deleting of meetings from the meetings page, and what the page shows of it. The
// page makes one inline and sets `desktop`; it lives as long as the page, so the page
// starts without an error each time it is shown.
//
// `remove` asks the user through the desktop's alerts and, once confirmed, has the panel
// model delete the meeting (which drops it from the cached list). Each delete runs on its
// own and reports into `deleteError`: cleared on success, "Couldn't delete the session: "
// and the error's message on failure; the last to finish wins, and a cancelled question
// keeps what was there. A delete runs to its end when the page has gone meanwhile, and
// then reports to nobody. Main thread only.
class SessionDeletion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cadro::shell::DesktopController *desktop READ desktop WRITE setDesktop NOTIFY desktopChanged FINAL)
    Q_MOC_INCLUDE("Cadro/shell/DesktopController.h")
    // Empty, or why the last delete to finish failed.
    Q_PROPERTY(QString deleteError READ deleteError NOTIFY deleteErrorChanged FINAL)
    // True while a confirmed delete waits for the server.
    Q_PROPERTY(bool deleting READ isDeleting NOTIFY deletingChanged FINAL)

public:
    using AlertsSource = std::function<std::shared_ptr<toolkit::Alerts>()>;

    explicit SessionDeletion(QObject *parent = nullptr);

    shell::DesktopController *desktop() const;
    // Takes the panel model and the alerts of `desktop`.
    void setDesktop(shell::DesktopController *desktop);
    // The same without a desktop: the panel model, and where the alerts are found when a
    // question is asked.
    void attach(panel::AppPanelModel *panel, AlertsSource alerts);

    const QString &deleteError() const { return m_deleteError; }
    bool isDeleting() const { return m_running > 0; }

    // Asks, then deletes; nothing when no panel model is attached.
    Q_INVOKABLE void remove(const cadro::SessionSummary &session);

    // The question asked before a meeting is deleted.
    static toolkit::Alert confirmationFor(const SessionSummary &session);
    // The page's line for a failed delete.
    static QString failureText(const APIError &error);

signals:
    void desktopChanged();
    void deleteErrorChanged();
    void deletingChanged();

private:
    static QCoro::Task<> run(QPointer<SessionDeletion> self, QPointer<panel::AppPanelModel> panel,
                             std::shared_ptr<toolkit::Alerts> alerts, SessionSummary session);
    void began();
    void ended(QString error);

    QPointer<shell::DesktopController> m_desktop;
    QPointer<panel::AppPanelModel> m_panel;
    AlertsSource m_alerts;
    QString m_deleteError;
    int m_running = 0;
};

} // namespace cadro::history
