#pragma once

#include "Cadro/toolkit/Alerts.h"
#include "Cadro/toolkit/DeleteGuard.h"

#include <QList>
#include <QStringList>

#include <deque>

namespace cadro::test {

// Alerts answered from a script. Each alert shown is recorded; a question takes the next
// scripted answer (false when none is left). An alert with a field first "types" each
// scripted text into it, recording whether the guard enabled the first button after each.
class ScriptedAlerts final : public toolkit::Alerts {
public:
    struct FieldScript {
        QStringList typed;       // the field's text after each edit; the last one stays
        bool firstButton = true; // how the alert is closed
    };

    QCoro::Task<bool> run(toolkit::Alert alert) override
    {
        shown.append(alert);
        if (answers.empty())
            co_return false;
        const bool answer = answers.front();
        answers.pop_front();
        co_return answer;
    }

    QCoro::Task<toolkit::TypedAnswer> runWithField(toolkit::Alert alert, QString placeholder,
                                                   toolkit::DeleteGuard *guard) override
    {
        shown.append(alert);
        placeholders.append(placeholder);
        enabledAfterEdits.clear();
        enabledAfterEdits.append(guard->isEnabled());
        for (const QString &text : field.typed) {
            guard->textDidChange(text);
            enabledAfterEdits.append(guard->isEnabled());
        }
        co_return toolkit::TypedAnswer{field.firstButton, field.typed.isEmpty() ? QString() : field.typed.last()};
    }

    QCoro::Task<toolkit::CheckedAnswer> runWithCheckBox(toolkit::Alert alert, QString checkBoxTitle) override
    {
        checkBoxTitles.append(checkBoxTitle);
        const bool checked = !checks.empty() && checks.front();
        if (!checks.empty())
            checks.pop_front();
        const bool first = co_await run(std::move(alert));
        co_return toolkit::CheckedAnswer{first, checked};
    }

    // The password alert: what the user types and how the alert is closed.
    QCoro::Task<toolkit::TypedAnswer> runWithSecret(toolkit::Alert alert, QString placeholder) override
    {
        shown.append(alert);
        placeholders.append(placeholder);
        co_return secret;
    }

    std::deque<bool> answers;
    FieldScript field;
    // Whether the check box is ticked, per alert with a check box (unticked when none is left).
    std::deque<bool> checks;
    toolkit::TypedAnswer secret;

    QList<toolkit::Alert> shown;
    QStringList placeholders;
    QStringList checkBoxTitles;
    // The guard's state when the alert showed, then after each edit.
    QList<bool> enabledAfterEdits;
};

} // namespace cadro::test
