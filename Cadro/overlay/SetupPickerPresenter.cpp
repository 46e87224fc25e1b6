/*
 * Derives the texts, symbols and menu rows of the setup controls from the live controller, and
 * passes the user's choices back to it. Readers and actions alike reach the controller through
 * live(), which is null while there is no desktop; the readers then give fallback texts or short
 * lists, and the actions do nothing. Opening the template editor goes through the desktop
 * controller, with a route that says which template to edit.
 */
#include "Cadro/overlay/SetupPickerPresenter.h"

#include "Cadro/live/LiveController.h"
#include "Cadro/panel/AppRoute.h"
#include "Cadro/panel/AppSection.h"
#include "CadroCore/live/SessionMode.h"
#include "Cadro/shell/DesktopController.h"
#include "CadroCore/api/UserDefaults.h"

namespace cadro::overlay {
namespace {

using live::LiveController;

// Serves both as the id of the entry that languages() puts ahead of the catalogue and as the value
// that checks it.
const QString kAutoLanguage = QStringLiteral("auto");

// The label of the first option with `id`, if any.
std::optional<QString> labelOf(const QList<SetupOption> &options, const QString &id)
{
    for (const SetupOption &option : options) {
        if (option.id == id)
            return option.label;
    }
    // No match is an ordinary outcome: the title methods then supply their own default wording
    // through value_or().
    return std::nullopt;
}

// Keeps the order of the options. When `chosen` matches no id, no entry is checked.
QList<toolkit::MenuEntry> entriesOf(const QList<SetupOption> &options, const QString &chosen)
{
    QList<toolkit::MenuEntry> entries;
    entries.reserve(options.size());
    for (const SetupOption &option : options)
        entries.append({option.id, option.label, option.id == chosen});
    return entries;
}

} // namespace

// The signals cover the controller state that the getters read. A getter that comes to read other
// state needs its signal added here, or changes to that state are not followed.
void SetupPickerPresenter::follow(shell::DesktopController &desktop)
{
    track(desktop.live(), {&LiveController::modeChanged, &LiveController::languageIDChanged,
                           &LiveController::toneIDChanged, &LiveController::optionsChanged,
                           &LiveController::setupsChanged, &LiveController::modeSetupsChanged,
                           &LiveController::currentSetupChanged, &LiveController::selectedSetupIDsChanged});
}

// Looked up afresh on each call. A non-null result also proves that desktop() is set, which the
// choose and edit methods rely on when they use desktop() after checking only live().
LiveController *SetupPickerPresenter::live() const { return desktop() ? &desktop()->live() : nullptr; }

QList<toolkit::MenuEntry> SetupPickerPresenter::modes()
{
    QList<toolkit::MenuEntry> entries;
    for (const SessionMode &mode : SessionMode::all())
        entries.append({mode.id, mode.title, false});
    return entries;
}

QString SetupPickerPresenter::mode() const { return live() ? live()->mode() : QString(); }

bool SetupPickerPresenter::hasCurrentSetup() const { return live() && live()->currentSetup().has_value(); }

QString SetupPickerPresenter::buttonText() const
{
    // A missing controller and a missing current setup both give an empty optional, so both end at
    // the fallback text.
    if (const auto setup = live() ? live()->currentSetup() : std::nullopt)
        return setup->name;
    return QStringLiteral("Add context");
}

QString SetupPickerPresenter::buttonSymbol() const
{
    return hasCurrentSetup() ? QStringLiteral("chevron.down") : QStringLiteral("plus");
}

QString SetupPickerPresenter::toolTip() { return QStringLiteral("Choose a meeting template, language and tone"); }

QList<toolkit::MenuEntry> SetupPickerPresenter::templates() const
{
    if (!live())
        return {};
    const auto current = live()->currentSetup();
    QList<toolkit::MenuEntry> entries;
    for (const SavedSetup &setup : live()->modeSetups()) {
        // A setup named "Sales" with a usageCount of 4 reads "Sales · Used 4×".
        const QString text = setup.name + QStringLiteral(" · Used ") + QString::number(setup.usageCount)
                             + QChar(0x00D7);
        // Without a current setup no row is checked; noTemplateChecked() is true in that case.
        entries.append({setup.id, text, current && current->id == setup.id});
    }
    return entries;
}

QString SetupPickerPresenter::languageTitle() const
{
    // An id that the catalogue lacks reads as "Auto-detect", and so does a missing controller.
    const auto label = live() ? labelOf(live()->languages(), live()->languageID()) : std::nullopt;
    return QStringLiteral("Language: ") + label.value_or(QStringLiteral("Auto-detect"));
}

QList<toolkit::MenuEntry> SetupPickerPresenter::languages() const
{
    // Without a controller this is empty, so the menu holds just the "Auto-detect" entry,
    // unchecked.
    const QString chosen = live() ? live()->languageID() : QString();
    QList<toolkit::MenuEntry> entries{{kAutoLanguage, QStringLiteral("Auto-detect"), chosen == kAutoLanguage}};
    if (live())
        entries.append(entriesOf(live()->languages(), chosen));
    return entries;
}

QString SetupPickerPresenter::toneTitle() const
{
    // An unknown tone id reads as "Balanced" in the title, while tones() adds no entry for it and
    // so checks none.
    const auto label = live() ? labelOf(live()->tones(), live()->toneID()) : std::nullopt;
    return QStringLiteral("Tone: ") + label.value_or(QStringLiteral("Balanced"));
}

QList<toolkit::MenuEntry> SetupPickerPresenter::tones() const
{
    return live() ? entriesOf(live()->tones(), live()->toneID()) : QList<toolkit::MenuEntry>();
}

QString SetupPickerPresenter::editText() const
{
    const auto setup = live() ? live()->currentSetup() : std::nullopt;
    if (!setup)
        return {};
    return QStringLiteral("Edit “") + setup->name + QStringLiteral("”…");
}

void SetupPickerPresenter::chooseMode(const QString &modeID)
{
    if (!live())
        return;
    live()->setMode(modeID);
    desktop()->defaults().setString(LiveController::kModeKey, modeID);
}

void SetupPickerPresenter::chooseTemplate(const QString &setupID)
{
    if (!live())
        return;
    // The explicit optional is needed because nullopt and a QString have no common type for the
    // conditional.
    live()->selectSetup(setupID.isEmpty() ? std::nullopt : std::optional<QString>(setupID));
}

void SetupPickerPresenter::chooseLanguage(const QString &languageID)
{
    if (!live())
        return;
    live()->setLanguageID(languageID);
    desktop()->defaults().setString(LiveController::kLanguageKey, languageID);
}

void SetupPickerPresenter::chooseTone(const QString &toneID)
{
    if (!live())
        return;
    live()->setToneID(toneID);
    // The tone is stored under the suggestion style key; code that reads the choice back must use
    // the same key.
    desktop()->defaults().setString(LiveController::kSuggestionStyleKey, toneID);
}

void SetupPickerPresenter::editTemplate()
{
    const auto setup = live() ? live()->currentSetup() : std::nullopt;
    if (!setup)
        return;
    // The mode comes from the setup itself, not from the controller's current mode.
    desktop()->openApp(panel::AppSection::Setups, panel::AppRoute::setupEditor(setup->id, setup->mode));
}

void SetupPickerPresenter::newTemplate()
{
    if (!live())
        return;
    // The absent id marks a new template. With no record to take a mode from, the route carries
    // the current one.
    desktop()->openApp(panel::AppSection::Setups, panel::AppRoute::setupEditor(std::nullopt, live()->mode()));
}

} // namespace cadro::overlay
