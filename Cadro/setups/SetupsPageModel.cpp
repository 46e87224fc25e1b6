/*
 * Holds the wiring that the templates pages share. The panel model is kept as the presenter's
 * source, while the context, its lifetime object and the alerts come from either the desktop
 * controller or a direct call. Both routes fill the same fields and then call followContext(), so
 * a subclass reacts in one place.
 */
#include "Cadro/setups/SetupsPageModel.h"

#include "Cadro/live/LiveController.h"
#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/shell/AppContext.h"
#include "Cadro/shell/DesktopController.h"
#include "Cadro/toolkit/Alerts.h"

namespace cadro::setups {

SetupsPageModel::SetupsPageModel(QObject *parent) : Presenter(parent) {}

SetupsPageModel::~SetupsPageModel() = default;

// Null while no source is set, so callers test the result.
panel::AppPanelModel *SetupsPageModel::panel() const { return qobject_cast<panel::AppPanelModel *>(source()); }

void SetupsPageModel::setPanel(panel::AppPanelModel *panel)
{
    if (setSource(panel))
        emit panelChanged();
}

void SetupsPageModel::setDesktop(shell::DesktopController *desktop)
{
    if (desktop == m_desktop)
        return;
    m_desktop = desktop;
    m_context = desktop;
    m_contextObject = desktop;
    m_alerts.reset(); // read from the desktop when asked: it attaches them at start
    // Runs after the fields are set, because overrides read them, and before desktopChanged.
    followContext();
    emit desktopChanged();
}

void SetupsPageModel::setAppContext(shell::AppContext *context, QObject *contextObject,
                                    std::shared_ptr<toolkit::Alerts> alerts)
{
    m_context = context;
    m_contextObject = contextObject;
    m_alerts = std::move(alerts);
    followContext();
}

std::shared_ptr<toolkit::Alerts> SetupsPageModel::alerts() const
{
    return m_alerts ? m_alerts : (m_desktop ? m_desktop->alerts() : nullptr);
}

QCoro::Task<> SetupsPageModel::reloadBarSetups(shell::AppContext *context, QPointer<QObject> contextObject)
{
    // The context is a plain pointer; the QPointer beside it tells whether it may still be
    // touched.
    if (!contextObject || !context)
        co_return;
    QPointer<live::LiveController> live = &context->live();
    co_await live->loadSetups();
}

} // namespace cadro::setups
