/*
 * Holds the editor's rules as plain functions on strings and an optional catalogue, with no
 * signals or requests. The mode decides which fields count: cold call composes its context from
 * prospect, company and notes, any other mode from the brief. of() splits a stored context into
 * those fields and composedContext() joins them again. setMode() and toggleGoal() keep the goals
 * within the mode's limit as the user edits, and check() tests the result before a save.
 */
#include "Cadro/setups/SetupForm.h"

#include "CadroCore/live/SessionMode.h"
#include "CadroCore/live/SetupContext.h"
#include "CadroCore/live/TextTrim.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace cadro::setups {
namespace {

bool isColdCallMode(const QString &mode) { return mode == SessionMode::coldCalling().id; }

// The labels of the catalogue's goals for a mode; `enabledOnly` keeps the offered ones.
QStringList goalLabels(const QString &mode, const std::optional<SetupOptions> &options, bool enabledOnly)
{
    // A missing catalogue and a mode it does not know both give an empty list.
    QStringList labels;
    if (!options)
        return labels;
    const auto entry = options->goalsByMode.constFind(mode);
    if (entry == options->goalsByMode.cend())
        return labels;
    for (const SetupOption &option : *entry)
        if (option.enabled || !enabledOnly)
            labels.append(option.label);
    return labels;
}

} // namespace

bool SetupForm::isColdCall() const { return isColdCallMode(mode); }

qint64 SetupForm::maxGoals(const QString &mode, const std::optional<SetupOptions> &options)
{
    if (isColdCallMode(mode))
        return 1;
    return options ? options->maxSelectedGoals : 3;
}

QStringList SetupForm::goalChoices(const QString &mode, const QStringList &goals,
                                   const std::optional<SetupOptions> &options)
{
    QStringList choices = goalLabels(mode, options, true);
    // With A and B offered and B and X selected, the result is A, B, X. The test against `choices`
    // also keeps a goal selected twice from being listed twice.
    const QStringList offered = choices;
    for (const QString &goal : goals)
        if (!offered.contains(goal) && !choices.contains(goal))
            choices.append(goal);
    return choices;
}

QString SetupForm::goalHint(const QString &mode, qsizetype selected, const std::optional<SetupOptions> &options)
{
    if (isColdCallMode(mode))
        return {};
    return QStringLiteral("%1/%2 selected").arg(selected).arg(maxGoals(mode, options));
}

bool SetupForm::canAddGoal(const QString &mode, qsizetype selected, const std::optional<SetupOptions> &options)
{
    return isColdCallMode(mode) || selected < maxGoals(mode, options);
}

QString SetupForm::composedContext() const
{
    if (isColdCall())
        return SetupContext::compose({prospect, company, QString(), notes});
    return SetupBrief::compose(brief);
}

SetupForm SetupForm::of(const SavedSetup &setup)
{
    SetupForm form;
    form.name = setup.name;
    // Has to be set before isColdCall() is asked, since the mode decides how the context is
    // parsed.
    form.mode = setup.mode;
    form.goals = setup.goals;
    if (form.isColdCall()) {
        const SetupContext::Parts parts = SetupContext::parse(setup.context);
        form.prospect = parts.prospect;
        form.company = parts.company;
        form.notes = parts.notes;
        // Older cold-call templates kept their goal as a line of the context.
        if (form.goals.isEmpty() && !parts.goal.isEmpty())
            form.goals = {parts.goal};
        if (form.goals.size() > 1)
            form.goals = form.goals.mid(0, 1);
    } else {
        form.brief = SetupBrief::parse(setup.context);
    }
    return form;
}

bool SetupForm::setMode(const QString &newMode, const std::optional<SetupOptions> &options)
{
    if (newMode == mode)
        return false;
    // Read before `mode` changes; the text move at the end needs to know which side the form came
    // from.
    const bool wasColdCall = isColdCall();
    mode = newMode;

    // Disabled options count as listed, so a goal chosen earlier survives. Without a catalogue
    // nothing is listed and every goal is dropped.
    const QStringList listed = goalLabels(mode, options, false);
    goals.removeIf([&](const QString &goal) { return !listed.contains(goal); });
    // Clamped at zero because mid() takes a negative length as "up to the end" and would keep
    // every goal. With five listed goals and a maximum of 3, the first three chosen remain.
    const qint64 maximum = std::max<qint64>(0, maxGoals(mode, options));
    if (goals.size() > maximum)
        goals = goals.mid(0, qsizetype(maximum));

    // The other mode's fields keep their text, so switching back shows them as they were.
    if (wasColdCall && !isColdCall() && brief.context.isEmpty())
        brief.context = notes;
    else if (!wasColdCall && isColdCall() && notes.isEmpty())
        notes = SetupBrief::compose(brief);
    return true;
}

void SetupForm::toggleGoal(const QString &label, const std::optional<SetupOptions> &options)
{
    // Tested first so that a second tap in cold call clears the goal instead of choosing it again.
    // Elsewhere, a tap on a fourth goal with a maximum of 3 falls through and changes nothing.
    if (goals.contains(label))
        goals.removeAll(label);
    else if (isColdCall())
        goals = {label};
    else if (goals.size() < maxGoals(mode, options))
        goals.append(label);
}

SetupForm::Checked SetupForm::check(const std::optional<SetupOptions> &options) const
{
    const QString context = composedContext();
    QString saved = trimWhiteSpaceAndLineBreaks(name);
    // A name of spaces with the goal "Book a demo" is saved as "Book a demo", and the length check
    // below then measures that label.
    if (saved.isEmpty() && !goals.isEmpty())
        saved = goals.first();
    // No goal could stand in for the name here, so the context alone picks the message.
    if (saved.isEmpty())
        return {saved, context.isEmpty() ? QStringLiteral("Choose a goal or add some context first.")
                                         : QStringLiteral("Give the template a name.")};
    if (characterCount(saved) > maxNameLength)
        return {saved, QStringLiteral("The name can be at most %1 characters.").arg(maxNameLength)};
    if (isColdCall() && goals.isEmpty())
        return {saved, QStringLiteral("Choose a call goal.")};
    // Checked again because of() does not cut a sales template's stored goals to the maximum, and
    // the catalogue may arrive after they were chosen.
    const qint64 maximum = maxGoals(mode, options);
    if (goals.size() > maximum)
        return {saved, QStringLiteral("Choose at most %1 goals.").arg(maximum)};
    return {saved, {}};
}

qsizetype SetupForm::characterCount(QStringView text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype count = 0;
    // The finder starts at 0 and returns the end of each cluster, then -1. An "e" with a combining
    // accent followed by "x" gives 2, 3, -1 and so counts 2; empty text counts 0.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

} // namespace cadro::setups
