/*
 * Holds the state shared by the practice editor forms and runs their requests. Each setter stores
 * a value and emits only when it differs. save() asks the subclass for a problem, then gives the
 * task from send() to run(), which raises the busy flag and passes it to awaitRequest(). That
 * coroutine goes back a page or shows the message, and lowers the flag at the end.
 */
#include "Cadro/practice/PracticeEditor.h"

#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/practice/PracticeController.h"

namespace cadro::practice {

PracticeEditor::PracticeEditor(QObject *parent) : QObject(parent) {}

void PracticeEditor::setPractice(PracticeController *practice)
{
    if (m_practice == practice)
        return;
    m_practice = practice;
    emit practiceChanged();
}

void PracticeEditor::setPanel(panel::AppPanelModel *panel)
{
    if (m_panel == panel)
        return;
    m_panel = panel;
    emit panelChanged();
}

void PracticeEditor::setRoute(const panel::AppRoute &route)
{
    if (m_route == route)
        return;
    m_route = route;
    emit routeChanged();
}

void PracticeEditor::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

void PracticeEditor::setDescription(const QString &description)
{
    if (m_description == description)
        return;
    m_description = description;
    emit descriptionChanged();
}

void PracticeEditor::setPrompt(const QString &prompt)
{
    if (m_prompt == prompt)
        return;
    m_prompt = prompt;
    emit promptChanged();
}

void PracticeEditor::setSaving(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    emit savingChanged();
}

void PracticeEditor::setError(std::optional<QString> error)
{
    if (m_error == error)
        return;
    m_error = std::move(error);
    emit errorChanged();
}

void PracticeEditor::prefill()
{
    if (m_prefilled)
        return;
    // One attempt per page, whatever it finds: a list that arrives later fills nothing.
    m_prefilled = true;
    emit prefilledChanged();
    // Route and controller must be set before the first call: with either one missing nothing is
    // filled, and the attempt is spent all the same.
    if (m_route.id && m_practice)
        fill(*m_practice, *m_route.id);
}

void PracticeEditor::save()
{
    // A second press while a request runs is dropped, so a new entry is not sent twice.
    if (m_saving || !m_practice)
        return;
    if (std::optional<QString> message = problem()) {
        setError(std::move(message));
        return;
    }
    setError(std::nullopt);
    run(send(*m_practice));
}

void PracticeEditor::run(QCoro::Task<Expected<void, APIError>> request)
{
    // Raised before awaitRequest(), because a request that finishes at once lowers the flag before
    // that call returns; raised afterwards, it would stay up.
    setSaving(true);
    awaitRequest(QPointer<PracticeEditor>(this), std::move(request));
}

bool PracticeEditor::mayGoBack(const QList<panel::AppRoute> &path, const panel::AppRoute &own)
{
    // The empty check comes first because last() needs an element.
    return !path.isEmpty() && path.last() == own;
}

QCoro::Task<> PracticeEditor::awaitRequest(QPointer<PracticeEditor> self,
                                           QCoro::Task<Expected<void, APIError>> request)
{
    const Expected<void, APIError> result = co_await std::move(request);
    if (!self)
        co_return;
    if (result) {
        if (self->m_panel && mayGoBack(self->m_panel->path(), self->m_route))
            self->m_panel->pop();
        // Going back may have taken the page, and this form with it.
        if (!self)
            co_return;
    } else {
        self->setError(result.error().message());
    }
    // Lowered last, so save() still returns early while the page goes back.
    self->setSaving(false);
}

} // namespace cadro::practice
