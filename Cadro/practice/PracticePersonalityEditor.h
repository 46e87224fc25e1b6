#pragma once

#include "Cadro/practice/PracticeEditor.h"
#include "CadroCore/practice/PracticePersonalityInput.h"

namespace cadro::practice {

// The form of the personality editor: title, description and prompt, and the delete of
// an existing personality after the question.
class PracticePersonalityEditor : public PracticeEditor {
    Q_OBJECT
    QML_ELEMENT

public:
    using PracticeEditor::PracticeEditor;

    // Asks "Delete this personality?" quoting the title as typed; deletes when confirmed.
    // Nothing for a new personality or while a request runs.
    Q_INVOKABLE void remove();

    static std::optional<QString> problemWith(const QString &title, const QString &prompt);
    static PracticePersonalityInput inputFrom(const QString &title, const QString &description, const QString &prompt);

protected:
    void fill(const PracticeController &practice, const QString &id) override;
    std::optional<QString> problem() const override { return problemWith(title(), prompt()); }
    QCoro::Task<Expected<void, APIError>> send(PracticeController &practice) override;

private:
    static QCoro::Task<> confirmRemove(QPointer<PracticePersonalityEditor> self);
};

} // namespace cadro::practice
