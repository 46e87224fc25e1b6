#pragma once

#include "CadroCore/live/SavedSetup.h"
#include "CadroCore/live/SetupBrief.h"
#include "CadroCore/live/SetupOptions.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace cadro::setups {

// The template editor's form as a plain value, with its rules: what a mode change and a
// goal toggle do to the goals and fields, the text the form composes, and the checks a
// save runs. `options` is the panel's setup catalogue, none until it has loaded. Goals
// are catalogue labels (not option ids), in the order chosen.
struct SetupForm {
    QString name;
    QString mode = QStringLiteral("sales");
    QStringList goals;
    QString prospect;      // cold call
    QString company;       // cold call
    QString notes;         // cold call
    SetupBrief::Parts brief; // every other mode

    // What a save sends, once the checks pass.
    struct Checked {
        QString name;  // the name to save: the typed one trimmed, else the first goal
        QString error; // the first failed check's text; empty when every check passed
    };

    friend bool operator==(const SetupForm &, const SetupForm &) = default;

    // Every test of the modes asks this one question; any id other than cold call's
    // (an unknown one included) is a sales brief.
    bool isColdCall() const;

    // 1 in cold call, else the catalogue's maximum, 3 without a catalogue.
    static qint64 maxGoals(const QString &mode, const std::optional<SetupOptions> &options);
    // The mode's enabled catalogue labels, then the selected goals the catalogue does not
    // offer (so that they can be deselected).
    static QStringList goalChoices(const QString &mode, const QStringList &goals,
                                   const std::optional<SetupOptions> &options);
    // "2/3 selected"; empty in cold call.
    static QString goalHint(const QString &mode, qsizetype selected, const std::optional<SetupOptions> &options);
    // Whether another goal may be tapped on: always in cold call (a tap replaces the goal).
    static bool canAddGoal(const QString &mode, qsizetype selected, const std::optional<SetupOptions> &options);

    // Cold call: prospect, company and notes with no goal line (the goal travels in the
    // goal list); else the brief.
    QString composedContext() const;

    // The form of a stored template: a cold call's context is split into its fields, its
    // goal line taken as the goal when the list has none, and at most one goal kept.
    static SetupForm of(const SavedSetup &setup);

    // Switches to `mode`: goals the new mode does not list (enabled or not) are dropped,
    // then those beyond its maximum; text moves only into an empty field of the new mode,
    // and nothing is cleared. False when `mode` is the current one.
    bool setMode(const QString &mode, const std::optional<SetupOptions> &options);
    // Deselects a selected label; in cold call a new label replaces the goal; elsewhere it
    // is added while there is room.
    void toggleGoal(const QString &label, const std::optional<SetupOptions> &options);

    // The save's checks, in the order the user is told about them.
    Checked check(const std::optional<SetupOptions> &options) const;

    // User-perceived characters (grapheme clusters): an emoji sequence or a letter with
    // its combining marks counts once.
    static qsizetype characterCount(QStringView text);
    static constexpr qsizetype maxNameLength = 120;
};

} // namespace cadro::setups
