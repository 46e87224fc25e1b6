/*
 * Turns the panel model's cached templates into the rows of one mode and passes the page's actions
 * back to that model. The mode comes from the panel model's choice, then the live controller, then
 * the sales mode, and rows and empty title both derive from it. Changes in the panel or the live
 * mode trigger a new derivation. Deletion runs as a separate task that can outlive the page.
 */
#include "Cadro/setups/SetupsSectionModel.h"

#include "Cadro/live/LiveController.h"
#include "Cadro/panel/AppPanelModel.h"
#include "CadroCore/history/SessionLabels.h"
#include "Cadro/shell/AppContext.h"
#include "Cadro/shell/DesktopController.h"
#include "Cadro/toolkit/Alerts.h"

namespace cadro::setups {

SetupsSectionModel::SetupsSectionModel(QObject *parent) : SetupsPageModel(parent) {}

SetupsSectionModel::~SetupsSectionModel() = default;

void SetupsSectionModel::followSource(QObject &source)
{
    // The cast is unchecked; it holds because setPanel() hands over nothing but an AppPanelModel.
    auto &panel = static_cast<panel::AppPanelModel &>(source);
    track(panel, {&panel::AppPanelModel::setupsChanged, &panel::AppPanelModel::setupsModeChanged});
}

void SetupsSectionModel::followContext()
{
    // Until a tab is chosen the page follows the bar's mode.
    disconnect(m_liveMode);
    // The old connection is dropped first, so a replaced context no longer triggers updates and a
    // repeated call doesn't connect twice.
    if (appContext())
        m_liveMode = connect(&appContext()->live(), &live::LiveController::modeChanged, this, [this] { rederive(); });
    // Needed without a context too, since currentMode() then falls back to the sales mode.
    rederive();
}

QString SetupsSectionModel::currentMode() const
{
    const panel::AppPanelModel *model = panel();
    if (model && model->setupsMode())
        return *model->setupsMode();
    return appContext() ? appContext()->liveMode() : SessionMode::sales().id;
}

QList<SetupRowText> SetupsSectionModel::visibleSetups() const
{
    QList<SetupRowText> rows;
    const panel::AppPanelModel *model = panel();
    // A list that isn't there yet reads as no rows, just like a mode without templates.
    if (!model || !model->setups())
        return rows;
    const QString mode = currentMode();
    for (const SavedSetup &setup : *model->setups())
        if (setup.mode == mode)
            rows.append(SetupRowText::of(setup));
    return rows;
}

QString SetupsSectionModel::emptyTitle() const
{
    return QStringLiteral("No ") + modeLabel(currentMode()) + QStringLiteral(" templates yet");
}

void SetupsSectionModel::setDeleteError(const QString &error)
{
    if (error == m_deleteError)
        return;
    m_deleteError = error;
    emit deleteErrorChanged();
}

void SetupsSectionModel::load()
{
    if (panel::AppPanelModel *model = panel())
        model->startSetupsLoad();
}

void SetupsSectionModel::selectMode(const QString &mode)
{
    if (panel::AppPanelModel *model = panel())
        model->setSetupsMode(mode);
}

void SetupsSectionModel::newTemplate()
{
    panel::AppPanelModel *model = panel();
    if (!model)
        return;
    // Set before the push, so whatever reacts to the new route already finds the direction.
    model->setDirection(1);
    model->push(panel::AppRoute::setupEditor(std::nullopt, currentMode()));
}

void SetupsSectionModel::openEditor(const SavedSetup &setup)
{
    panel::AppPanelModel *model = panel();
    if (!model)
        return;
    model->setDirection(1);
    model->push(panel::AppRoute::setupEditor(setup.id, setup.mode));
}

void SetupsSectionModel::confirmDelete(const SavedSetup &setup)
{
    setDeleteError({});
    // Not awaited. The task is static and gets copies and weak pointers, so closing the page
    // doesn't stop a deletion under way.
    runDelete(this, panel(), appContext(), contextObject(), alerts(), setup);
}

QCoro::Task<> SetupsSectionModel::runDelete(QPointer<SetupsSectionModel> self, QPointer<panel::AppPanelModel> panel,
                                            shell::AppContext *context, QPointer<QObject> contextObject,
                                            std::shared_ptr<toolkit::Alerts> alerts, SavedSetup setup)
{
    if (!alerts || !panel)
        co_return;
    // The name as stored, an empty one included.
    const bool confirmed = co_await alerts->run(toolkit::Alert::question(
        toolkit::Alert::Style::Critical, QStringLiteral("Delete this template?"),
        QStringLiteral("\u201C") + setup.name + QStringLiteral("\u201D will be removed. Past meetings keep their summaries."),
        QStringLiteral("Delete"), QStringLiteral("Cancel")));
    // The panel may have gone while the question was open, so it is checked again before use.
    if (!confirmed || !panel)
        co_return;
    const auto deleted = co_await panel->deleteSetup(setup.id);
    if (!deleted) {
        // Without the page there is no error line to fill, and the failure ends here.
        if (self)
            self->setDeleteError(deleted.error().message());
        co_return;
    }
    // The bar stops offering the template, whether or not the page is still shown.
    co_await reloadBarSetups(context, contextObject);
}

} // namespace cadro::setups
