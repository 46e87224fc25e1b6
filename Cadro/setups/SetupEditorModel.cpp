/*
 * Drives one template editor page: fills a form once from the panel's cached templates or a
 * starting mode, applies edits to it, and sends it off as a create, update or delete. Edits change
 * m_form and then call rederive(), which looks after the derived properties, while the text fields
 * emit their own signals. m_loaded opens the form for saving, and m_saving bars a second request.
 * The requests run in static coroutines that hold Links by value, so they can outlive this model
 * and must check `self` after each wait.
 */
#include "Cadro/setups/SetupEditorModel.h"

#include "Cadro/live/LiveController.h"
#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/shell/AppContext.h"
#include "Cadro/shell/DesktopController.h"
#include "Cadro/toolkit/Alerts.h"

#include <algorithm>
#include <utility>

namespace cadro::setups {

// What a save or delete needs once it has started. The tasks hold it by value, so that
// the panel, the bar and the live mode still learn of a change made while the page went
// away; each part is checked for being alive after every wait.
struct SetupEditorModel::Links {
    QPointer<panel::AppPanelModel> panel;
    // A plain pointer that cannot tell when its target is gone; after a wait, read it through
    // liveContext().
    shell::AppContext *context = nullptr;
    QPointer<QObject> contextObject;
    std::shared_ptr<toolkit::Alerts> alerts;
    panel::AppRoute route;

    // contextObject turns null when its QObject is destroyed, and the plain pointer is then
    // withheld. Ask again after a co_await, since an earlier answer may be stale.
    shell::AppContext *liveContext() const { return contextObject ? context : nullptr; }
};

SetupEditorModel::SetupEditorModel(QObject *parent) : SetupsPageModel(parent) {}

SetupEditorModel::~SetupEditorModel() = default;

void SetupEditorModel::followSource(QObject &source)
{
    // The cast does not check the type, so the source has to be an AppPanelModel.
    auto &panel = static_cast<panel::AppPanelModel &>(source);
    // The goal limit, choices, chips and hint are computed from the catalogue at each read, so a
    // new catalogue matters here even when no form field changed.
    track(panel, {&panel::AppPanelModel::setupsChanged, &panel::AppPanelModel::setupOptionsChanged});
    // A load that was running when the editor asked for one: the form fills as it ends.
    onSignal(panel, &panel::AppPanelModel::setupsStateChanged, [this] {
        // Without m_loadAsked, a load started elsewhere would fill the form, and so freeze the
        // route, before load() was called. Later state changes do no harm because fill() works
        // only once.
        const panel::AppPanelModel *model = this->panel();
        if (m_loadAsked && model && !model->setupsState().isLoading())
            fill();
    });
}

void SetupEditorModel::setRoute(const panel::AppRoute &route)
{
    // The form is filled from the route's id. A route changed after that would make save() write
    // this form's text over another template.
    if (route == m_route || m_loaded)
        return;
    m_route = route;
    emit routeChanged();
    rederive();
}

std::shared_ptr<SetupEditorModel::Links> SetupEditorModel::links() const
{
    // Gathered while the model is certainly alive; once a coroutine has waited, it cannot count on
    // reading these from the model.
    auto links = std::make_shared<Links>();
    links->panel = panel();
    links->context = appContext();
    links->contextObject = contextObject();
    links->alerts = alerts();
    links->route = m_route;
    return links;
}

// --- The form ----------------------------------------------------------------------------

void SetupEditorModel::setText(QString &field, const QString &text, void (SetupEditorModel::*changed)())
{
    // Writing back the same text emits nothing, so a view bound in both directions does not loop.
    if (field == text)
        return;
    field = text;
    emit(this->*changed)();
    rederive();
}

void SetupEditorModel::setName(const QString &text) { setText(m_form.name, text, &SetupEditorModel::nameChanged); }
void SetupEditorModel::setProspect(const QString &text)
{
    setText(m_form.prospect, text, &SetupEditorModel::prospectChanged);
}
void SetupEditorModel::setCompany(const QString &text)
{
    setText(m_form.company, text, &SetupEditorModel::companyChanged);
}
void SetupEditorModel::setNotes(const QString &text) { setText(m_form.notes, text, &SetupEditorModel::notesChanged); }
void SetupEditorModel::setProduct(const QString &text)
{
    setText(m_form.brief.product, text, &SetupEditorModel::productChanged);
}
void SetupEditorModel::setClients(const QString &text)
{
    setText(m_form.brief.clients, text, &SetupEditorModel::clientsChanged);
}
void SetupEditorModel::setValue(const QString &text)
{
    setText(m_form.brief.value, text, &SetupEditorModel::valueChanged);
}
void SetupEditorModel::setContext(const QString &text)
{
    setText(m_form.brief.context, text, &SetupEditorModel::contextChanged);
}

int SetupEditorModel::maxGoals() const
{
    const panel::AppPanelModel *model = panel();
    return int(SetupForm::maxGoals(m_form.mode, model ? model->setupOptions() : std::nullopt));
}

QStringList SetupEditorModel::goalChoices() const
{
    const panel::AppPanelModel *model = panel();
    return SetupForm::goalChoices(m_form.mode, m_form.goals, model ? model->setupOptions() : std::nullopt);
}

QList<SetupGoalChip> SetupEditorModel::goalChips() const
{
    const panel::AppPanelModel *model = panel();
    const auto options = model ? model->setupOptions() : std::nullopt;
    // Worked out once for all chips. With a maximum of 3 and 3 goals chosen, room is false: the
    // chosen chips stay enabled and the rest are disabled. With 2 chosen, every chip is enabled.
    const bool room = SetupForm::canAddGoal(m_form.mode, m_form.goals.size(), options);
    QList<SetupGoalChip> chips;
    for (const QString &label : goalChoices()) {
        const bool selected = m_form.goals.contains(label);
        chips.append({label, selected, selected || room});
    }
    return chips;
}

QString SetupEditorModel::goalHint() const
{
    const panel::AppPanelModel *model = panel();
    return SetupForm::goalHint(m_form.mode, m_form.goals.size(), model ? model->setupOptions() : std::nullopt);
}

void SetupEditorModel::setMode(const QString &mode)
{
    const panel::AppPanelModel *model = panel();
    // The rules run on a copy, so a refused change leaves m_form untouched and the old form can
    // still be compared with the new one below.
    SetupForm next = m_form;
    if (!next.setMode(mode, model ? model->setupOptions() : std::nullopt))
        return;
    const SetupForm before = std::exchange(m_form, std::move(next));
    // Text moved into an empty field shows in that field.
    if (before.notes != m_form.notes)
        emit notesChanged();
    if (before.brief.context != m_form.brief.context)
        emit contextChanged();
    rederive();
}

void SetupEditorModel::toggleGoal(const QString &label)
{
    const panel::AppPanelModel *model = panel();
    m_form.toggleGoal(label, model ? model->setupOptions() : std::nullopt);
    rederive();
}

// --- Loading -------------------------------------------------------------------------------

void SetupEditorModel::load()
{
    // Set before runLoad(), which returns early when another load is running; the handler in
    // followSource() then needs this flag to fill the form.
    m_loadAsked = true;
    runLoad();
}

QCoro::Task<> SetupEditorModel::runLoad()
{
    // The coroutine uses members after its wait, when `this` may already be destroyed, so `self`
    // has to be tested first.
    QPointer<SetupEditorModel> self(this);
    QPointer<panel::AppPanelModel> model = panel();
    if (!model)
        co_return;
    if (!model->setups() || !model->setupOptions()) {
        // The model returns at once while its load runs; the end of that load fills the
        // form (followSource).
        if (model->setupsState().isLoading())
            co_return;
        co_await model->loadSetups();
        if (!self || !model)
            co_return;
    }
    // If the load brought no templates, fill() does nothing and m_loaded stays false, so saving
    // stays barred and load() can be called again.
    fill();
}

void SetupEditorModel::fill()
{
    const panel::AppPanelModel *model = panel();
    // Both runLoad() and the handler in followSource() can get here; a second fill would overwrite
    // what the user has typed.
    if (m_loaded || !model || !model->setups())
        return;
    if (m_route.id) {
        const QList<SavedSetup> &setups = *model->setups();
        const auto found = std::find_if(setups.cbegin(), setups.cend(),
                                        [&](const SavedSetup &setup) { return setup.id == *m_route.id; });
        if (found == setups.cend())
            m_error = QStringLiteral("This template no longer exists.");
        else
            m_form = SetupForm::of(*found);
    } else {
        m_form.mode = m_route.mode;
    }
    // Set before the signals, so that their handlers already see a loaded form and a fixed route.
    m_loaded = true;
    // The text fields signal outside rederive(), so all eight are announced here, changed or not.
    emit nameChanged();
    emit prospectChanged();
    emit companyChanged();
    emit notesChanged();
    emit productChanged();
    emit clientsChanged();
    emit valueChanged();
    emit contextChanged();
    rederive();
}

// --- Saving and deleting -----------------------------------------------------------------------

void SetupEditorModel::save()
{
    if (m_saving || !m_loaded)
        return;
    const panel::AppPanelModel *model = panel();
    const SetupForm::Checked checked = m_form.check(model ? model->setupOptions() : std::nullopt);
    // Assigned even when empty, which clears the message of an earlier attempt.
    m_error = checked.error;
    if (!checked.error.isEmpty()) {
        rederive();
        return;
    }
    // Has to come before runSave(): a QCoro task starts running inside the call, and if it
    // finished there, setting the flag afterwards would leave it stuck.
    m_saving = true;
    rederive();
    // The form goes by value, so edits typed while the request runs are not part of it.
    runSave(this, links(), m_route.id, checked.name, m_form);
}

QCoro::Task<> SetupEditorModel::runSave(QPointer<SetupEditorModel> self, std::shared_ptr<Links> links,
                                        std::optional<QString> id, QString name, SetupForm form)
{
    if (!links->panel)
        co_return;
    const QString text = form.composedContext();
    std::optional<Expected<SavedSetup, APIError>> saved;
    if (id) {
        SavedSetupUpdate update{name, form.mode, text, form.goals};
        saved = co_await links->panel->updateSetup(*id, std::move(update));
    } else {
        SavedSetupInput input{name, form.mode, text, form.goals};
        saved = co_await links->panel->createSetup(std::move(input));
    }
    // The star opens the optional, which one of the two branches has filled; the test itself is on
    // the Expected inside, so this is the failed request. The form keeps its text for another try.
    if (!*saved) {
        if (self)
            self->finish(saved->error().message(), false);
        co_return;
    }
    // Fetched only now because the context may have gone during the request. A new template gets
    // its id from the reply, so the live mode cannot be set any earlier.
    shell::AppContext *context = links->liveContext();
    if (!id && context)
        context->setLiveMode((*saved)->mode, (*saved)->id);
    if (links->panel)
        links->panel->setSetupsMode(form.mode);
    // Awaited before finish(), so the page stays open and `saving` stays set until the reload is
    // over.
    co_await reloadBarSetups(links->context, links->contextObject);
    if (self)
        self->finish({}, true);
}

void SetupEditorModel::confirmDelete()
{
    if (!m_route.id || m_saving)
        return;
    // m_saving is not set yet, so a cancelled alert leaves nothing to undo. A save can therefore
    // start while the alert is open, which is why runDelete() tests the flag again after the
    // answer.
    runDelete(this, links(), *m_route.id, m_form.name);
}

QString SetupEditorModel::deleteDetail(const QString &name)
{
    // Only an empty name is replaced; one made of spaces is shown as it is.
    const QString title = name.isEmpty() ? QStringLiteral("this template") : name;
    return QStringLiteral("\u201C") + title + QStringLiteral("\u201D will be removed. Past meetings keep their summaries.");
}

QCoro::Task<> SetupEditorModel::runDelete(QPointer<SetupEditorModel> self, std::shared_ptr<Links> links, QString id,
                                          QString name)
{
    if (!links->alerts)
        co_return;
    const bool confirmed = co_await links->alerts->run(toolkit::Alert::question(
        toolkit::Alert::Style::Critical, QStringLiteral("Delete this template?"), deleteDetail(name),
        QStringLiteral("Delete"), QStringLiteral("Cancel")));
    // A page that went away while the alert was open asked nothing any more.
    if (!confirmed || !self || !links->panel || self->m_saving)
        co_return;
    // `self` was tested just above with no wait in between, so it can be used directly here; after
    // the next co_await it needs a new test.
    self->m_saving = true;
    self->rederive();
    const auto deleted = co_await links->panel->deleteSetup(id);
    if (!deleted) {
        if (self)
            self->finish(deleted.error().message(), false);
        co_return;
    }
    co_await reloadBarSetups(links->context, links->contextObject);
    if (self)
        self->finish({}, true);
}

void SetupEditorModel::finish(const QString &failure, bool succeeded)
{
    // An empty failure leaves m_error as it was.
    if (!failure.isEmpty())
        m_error = failure;
    panel::AppPanelModel *model = panel();
    // Only this page leaves: after the user moved elsewhere, a pop would close theirs.
    if (succeeded && model && !model->path().isEmpty() && model->path().constLast() == m_route)
        model->pop();
    // Cleared after the pop, so save() and confirmDelete() still refuse while the page is being
    // closed.
    m_saving = false;
    rederive();
}

} // namespace cadro::setups
