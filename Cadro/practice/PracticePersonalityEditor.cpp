/*
 * Checks the personality form, loads an existing personality into it and turns its texts into what
 * the controller saves. Saving trims the texts through inputFrom(), while deletion runs in a
 * coroutine that asks first and then checks the page again before it sends the request.
 */
#include "Cadro/practice/PracticePersonalityEditor.h"

#include "Cadro/practice/PracticeAlerts.h"
#include "Cadro/practice/PracticeController.h"

namespace cadro::practice {

std::optional<QString> PracticePersonalityEditor::problemWith(const QString &title, const QString &prompt)
{
    if (title.trimmed().isEmpty())
        return QStringLiteral("Give the personality a title.");
    if (prompt.trimmed().isEmpty())
        return QStringLiteral("Describe how the buyer behaves in the prompt.");
    return std::nullopt;
}

PracticePersonalityInput PracticePersonalityEditor::inputFrom(const QString &title, const QString &description,
                                                              const QString &prompt)
{
    return PracticePersonalityInput{title.trimmed(), description.trimmed(), prompt.trimmed()};
}

void PracticePersonalityEditor::fill(const PracticeController &practice, const QString &id)
{
    // The built-in personalities come first, so on equal ids their texts fill the form; an unknown
    // id leaves the form as it was.
    const QList<PracticePersonality> all = PracticePersonality::builtIns() + practice.customPersonalities();
    for (const PracticePersonality &personality : all) {
        if (personality.id != id)
            continue;
        setTitle(personality.title);
        setDescription(personality.description);
        setPrompt(personality.prompt);
        return;
    }
}

QCoro::Task<Expected<void, APIError>> PracticePersonalityEditor::send(PracticeController &practice)
{
    return practice.savePersonality(itemID(), inputFrom(title(), description(), prompt()));
}

void PracticePersonalityEditor::remove()
{
    if (isNew() || saving() || !practice())
        return;
    confirmRemove(QPointer<PracticePersonalityEditor>(this));
}

QCoro::Task<> PracticePersonalityEditor::confirmRemove(QPointer<PracticePersonalityEditor> self)
{
    // Holding the alerts here keeps them alive for the question even when the page goes meanwhile.
    const std::shared_ptr<toolkit::Alerts> alerts = self->practice()->alerts();
    if (!alerts)
        co_return;
    const bool confirmed = co_await alerts->run(deleteQuestion(PracticeItem::Personality, self->title()));
    // The page may have gone, or a save begun, while the question was open.
    if (!confirmed || !self || self->saving() || !self->practice())
        co_return;
    // remove() let only an existing personality through, so itemID() holds a value here.
    self->run(self->practice()->deletePersonality(*self->itemID()));
}

} // namespace cadro::practice
