#pragma once

#include "Cadro/toolkit/Presenter.h"

#include <QCoroTask>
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

// What the templates page and the template editor share: the panel model they follow
// (their presenter source), and what they act through: the desktop controller, or in
// tests an AppContext with its alerts set from C++. A page sets `panel` and `desktop`.
//
// Main thread only.
class SetupsPageModel : public toolkit::Presenter {
    Q_OBJECT
    QML_ANONYMOUS
    Q_MOC_INCLUDE("Cadro/panel/AppPanelModel.h")
    Q_MOC_INCLUDE("Cadro/shell/DesktopController.h")
    Q_PROPERTY(cadro::panel::AppPanelModel *panel READ panel WRITE setPanel NOTIFY panelChanged FINAL)
    Q_PROPERTY(cadro::shell::DesktopController *desktop READ desktop WRITE setDesktop NOTIFY desktopChanged FINAL)

public:
    ~SetupsPageModel() override;

    panel::AppPanelModel *panel() const;
    void setPanel(panel::AppPanelModel *panel);
    shell::DesktopController *desktop() const { return m_desktop; }
    // The desktop controller as the page's AppContext and source of alerts.
    void setDesktop(shell::DesktopController *desktop);
    // For tests: what the page would take from the desktop controller. `contextObject` is
    // the QObject whose end ends the context (tasks stop touching it then).
    void setAppContext(shell::AppContext *context, QObject *contextObject, std::shared_ptr<toolkit::Alerts> alerts);

signals:
    void panelChanged();
    void desktopChanged();

protected:
    explicit SetupsPageModel(QObject *parent = nullptr);

    shell::AppContext *appContext() const { return m_context; }
    const QPointer<QObject> &contextObject() const { return m_contextObject; }
    // The test's alerts, else the desktop's (it attaches them at start, so they are read
    // when asked); null without either.
    std::shared_ptr<toolkit::Alerts> alerts() const;
    // Runs after the desktop or the test context changed.
    virtual void followContext() {}

    // The bar reloads its templates, so that it offers what a save or delete left; nothing
    // once the context has ended.
    static QCoro::Task<> reloadBarSetups(shell::AppContext *context, QPointer<QObject> contextObject);

private:
    QPointer<shell::DesktopController> m_desktop;
    shell::AppContext *m_context = nullptr;
    QPointer<QObject> m_contextObject;
    std::shared_ptr<toolkit::Alerts> m_alerts;
};

} // namespace cadro::setups
