/*
 * Checks the scenario form, loads a stored scenario into it by id and hands its texts to the
 * controller to be saved. The opening line is the one text kept here rather than in the base
 * editor; problemWith() doesn't check it, because inputFrom() fills in a default.
 */
#include "Cadro/practice/PracticeScenarioEditor.h"

#include "Cadro/practice/PracticeController.h"

namespace cadro::practice {

void PracticeScenarioEditor::setOpener(const QString &opener)
{
    if (m_opener == opener)
        return;
    m_opener = opener;
    emit openerChanged();
}

std::optional<QString> PracticeScenarioEditor::problemWith(const QString &title, const QString &prompt)
{
    if (title.trimmed().isEmpty())
        return QStringLiteral("Give the scenario a title.");
    if (prompt.trimmed().isEmpty())
        return QStringLiteral("Describe the buyer in the prompt.");
    return std::nullopt;
}

PracticeScenarioInput PracticeScenarioEditor::inputFrom(const QString &title, const QString &description,
                                                        const QString &opener, const QString &prompt)
{
    // Trimming first makes an opener of spaces count as empty: "  " is sent as kDefaultOpener, "
    // Hello " as "Hello".
    const QString line = opener.trimmed();
    return PracticeScenarioInput{title.trimmed(), description.trimmed(), line.isEmpty() ? kDefaultOpener : line,
                                 prompt.trimmed()};
}

void PracticeScenarioEditor::fill(const PracticeController &practice, const QString &id)
{
    // Without a scenario list the form stays as it is, as it does for an unknown id.
    if (!practice.scenarios())
        return;
    for (const PracticeScenario &scenario : *practice.scenarios()) {
        if (scenario.id != id)
            continue;
        setTitle(scenario.title);
        setDescription(scenario.description);
        setOpener(scenario.prospectOpener);
        setPrompt(scenario.prompt.value_or(QString()));
        return;
    }
}

QCoro::Task<Expected<void, APIError>> PracticeScenarioEditor::send(PracticeController &practice)
{
    return practice.saveScenario(itemID(), inputFrom(title(), description(), m_opener, prompt()));
}

} // namespace cadro::practice
