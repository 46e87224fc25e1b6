#pragma once

#include "Cadro/practice/PracticeEditor.h"
#include "CadroCore/practice/PracticeScenarioInput.h"

namespace cadro::practice {

// The form of the scenario editor: title, description, the buyer's opening line and the
// prompt. A scenario is deleted from the setup page, not here.
class PracticeScenarioEditor : public PracticeEditor {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString opener READ opener WRITE setOpener NOTIFY openerChanged FINAL)

public:
    // What an opening line left empty is sent as.
    static inline const QString kDefaultOpener = QStringLiteral("Hi, I only have a minute. What is this about?");

    using PracticeEditor::PracticeEditor;

    const QString &opener() const { return m_opener; }
    void setOpener(const QString &opener);

    // The first failing check of the typed texts: the title, then the prompt.
    static std::optional<QString> problemWith(const QString &title, const QString &prompt);
    // The texts as sent: trimmed, the default opener in place of an empty one.
    static PracticeScenarioInput inputFrom(const QString &title, const QString &description, const QString &opener,
                                           const QString &prompt);

signals:
    void openerChanged();

protected:
    void fill(const PracticeController &practice, const QString &id) override;
    std::optional<QString> problem() const override { return problemWith(title(), prompt()); }
    QCoro::Task<Expected<void, APIError>> send(PracticeController &practice) override;

private:
    QString m_opener;
};

} // namespace cadro::practice
