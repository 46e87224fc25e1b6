#pragma once

#include "Cadro/setups/SetupRowText.h"
#include "Cadro/toolkit/Presenter.h"
#include "CadroCore/live/SessionMode.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace cadro::panel {
class AppPanelModel;
}
namespace cadro::shell {
class AppContext;
class DesktopController;
} // namespace cadro::shell
namespace cadro::toolkit {
class Alerts;
}

namespace cadro::setups {

// The templates page: which mode it shows, the rows of that mode, and the page's verbs
// (the mode tabs, opening the editor, deleting after a confirmation). The templates, their
// load and the mode chosen live in the panel model; the page keeps only the error line of
// its last deletion. A page declares one and sets `panel` and `desktop`; tests set the
// AppContext and alerts from C++ instead of `desktop`.
//
// Main thread only. Derived properties notify only on a real change (Presenter).
class SetupsSectionModel : public toolkit::Presenter {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Cadro/panel/AppPanelModel.h")
    Q_MOC_INCLUDE("Cadro/shell/DesktopController.h")
    Q_PROPERTY(cadro::panel::AppPanelModel *panel READ panel WRITE setPanel NOTIFY panelChanged FINAL)
    Q_PROPERTY(cadro::shell::DesktopController *desktop READ desktop WRITE setDesktop NOTIFY desktopChanged FINAL)
    // The tab chosen, else the bar's mode.
    Q_PROPERTY(QString currentMode READ currentMode NOTIFY currentModeChanged FINAL)
    // The cached templates of `currentMode`, in the cache's order.
    Q_PROPERTY(QList<cadro::setups::SetupRowText> visibleSetups READ visibleSetups NOTIFY visibleSetupsChanged FINAL)
    // "No Cold call templates yet".
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY emptyTitleChanged FINAL)
    Q_PROPERTY(QString deleteError READ deleteError NOTIFY deleteErrorChanged FINAL)

public:
    explicit SetupsSectionModel(QObject *parent = nullptr);
    ~SetupsSectionModel() override;

    panel::AppPanelModel *panel() const;
    void setPanel(panel::AppPanelModel *panel);
    shell::DesktopController *desktop() const { return m_desktop; }
    void setDesktop(shell::DesktopController *desktop);
    // For tests: what the page would take from the desktop controller.
    void setAppContext(shell::AppContext *context, QObject *contextObject, std::shared_ptr<toolkit::Alerts> alerts);

    QString currentMode() const;
    QList<SetupRowText> visibleSetups() const;
    QString emptyTitle() const;
    QString deleteError() const { return m_deleteError; }

    // Loads the templates (nothing while a load runs); the cached list shows meanwhile.
    Q_INVOKABLE void load();
    // The tabs: the page's mode, kept by the panel model; the bar's mode is untouched.
    Q_INVOKABLE void selectMode(const QString &mode);
    // The editor for a new template of `currentMode`.
    Q_INVOKABLE void newTemplate();
    // The editor for that template, in the template's own mode.
    Q_INVOKABLE void openEditor(const cadro::SavedSetup &setup);
    // Asks, then deletes; on success the bar reloads its templates, on failure the row
    // stays and `deleteError` tells why.
    Q_INVOKABLE void confirmDelete(const cadro::SavedSetup &setup);

signals:
    void panelChanged();
    void desktopChanged();
    void currentModeChanged();
    void visibleSetupsChanged();
    void emptyTitleChanged();
    void deleteErrorChanged();

protected:
    void followSource(QObject &source) override;

private:
    void followContext();
    void setDeleteError(const QString &error);
    static QCoro::Task<> runDelete(QPointer<SetupsSectionModel> self, QPointer<panel::AppPanelModel> panel,
                                   shell::AppContext *context, QPointer<QObject> contextObject,
                                   std::shared_ptr<toolkit::Alerts> alerts, SavedSetup setup);

    QPointer<shell::DesktopController> m_desktop;
    shell::AppContext *m_context = nullptr;
    QPointer<QObject> m_contextObject;
    std::shared_ptr<toolkit::Alerts> m_alerts;
    QMetaObject::Connection m_liveMode;
    QString m_deleteError;
};

} // namespace cadro::setups
