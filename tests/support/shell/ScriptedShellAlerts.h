#pragma once

#include "Cadro/shell/DeleteGuard.h"
#include "Cadro/shell/ShellAlerts.h"

#include <QList>
#include <QStringList>

#include <deque>

namespace cadro::test {

// Alerts answered from a script. Each alert shown is recorded; a question takes the next
// scripted answer (false when none is left). An alert with a field first "types" each
// scripted text into it, recording whether the guard enabled the first button after each.
class ScriptedShellAlerts final : public shell::ShellAlerts {
public:
    struct FieldScript {
        QStringList typed;       // the field's text after each edit; the last one stays
        bool firstButton = true; // how the alert is closed
    };

    QCoro::Task<bool> run(shell::ShellAlert alert) override
    {
        shown.append(alert);
        if (answers.empty())
            co_return false;
        const bool answer = answers.front();
        answers.pop_front();
        co_return answer;
    }

    QCoro::Task<shell::TypedAnswer> runWithField(shell::ShellAlert alert, QString placeholder,
                                                 shell::DeleteGuard *guard) override
    {
        shown.append(alert);
        placeholders.append(placeholder);
        enabledAfterEdits.clear();
        enabledAfterEdits.append(guard->isEnabled());
        for (const QString &text : field.typed) {
            guard->textDidChange(text);
            enabledAfterEdits.append(guard->isEnabled());
        }
        co_return shell::TypedAnswer{field.firstButton, field.typed.isEmpty() ? QString() : field.typed.last()};
    }

    QCoro::Task<shell::CheckedAnswer> runWithCheckBox(shell::ShellAlert alert, QString checkBoxTitle) override
    {
        checkBoxTitles.append(checkBoxTitle);
        const bool checked = !checks.empty() && checks.front();
        if (!checks.empty())
            checks.pop_front();
        const bool first = co_await run(std::move(alert));
        co_return shell::CheckedAnswer{first, checked};
    }

    // The password alert: what the user types and how the alert is closed.
    QCoro::Task<shell::TypedAnswer> runWithSecret(shell::ShellAlert alert, QString placeholder) override
    {
        shown.append(alert);
        placeholders.append(placeholder);
        co_return secret;
    }

    std::deque<bool> answers;
    FieldScript field;
    // Whether the check box is ticked, per alert with a check box (unticked when none is left).
    std::deque<bool> checks;
    shell::TypedAnswer secret;

    QList<shell::ShellAlert> shown;
    QStringList placeholders;
    QStringList checkBoxTitles;
    // The guard's state when the alert showed, then after each edit.
    QList<bool> enabledAfterEdits;
};

} // namespace cadro::test
