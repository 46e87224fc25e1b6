#pragma once

#include "Cadro/setups/SetupRowText.h"
#include "Cadro/setups/SetupsPageModel.h"
#include "CadroCore/live/SessionMode.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace cadro::setups {

// The templates page: which mode it shows, the rows of that mode, and the page's verbs
// (the mode tabs, opening the editor, deleting after a confirmation). The templates, their
// load and the mode chosen live in the panel model; the page keeps only the error line of
// its last deletion. A page declares one and sets `panel` and `desktop`; tests set the
// AppContext and alerts from C++ instead of `desktop`.
//
// Main thread only. Derived properties notify only on a real change (Presenter).
class SetupsSectionModel : public SetupsPageModel {
    Q_OBJECT
    QML_ELEMENT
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
    void currentModeChanged();
    void visibleSetupsChanged();
    void emptyTitleChanged();
    void deleteErrorChanged();

protected:
    void followSource(QObject &source) override;
    void followContext() override;

private:
    void setDeleteError(const QString &error);
    static QCoro::Task<> runDelete(QPointer<SetupsSectionModel> self, QPointer<panel::AppPanelModel> panel,
                                   shell::AppContext *context, QPointer<QObject> contextObject,
                                   std::shared_ptr<toolkit::Alerts> alerts, SavedSetup setup);

    QMetaObject::Connection m_liveMode;
    QString m_deleteError;
};

} // namespace cadro::setups
