/*
 * Derives what the voice picker shows from the controller's catalogue, its chosen and default
 * voices, and two filter strings held here. The section getters keep no result: each read builds
 * the list through sectionsFor, then splits or flattens it for the page. Setting a filter calls
 * rederive, while followSource tracks the controller's own signals. Control goes back through
 * choose, which looks a row id up in those same sections, gives the voice to the controller and
 * pops the panel.
 */
#include "Cadro/practice/VoicePickerModel.h"

#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/practice/PracticeController.h"
#include "Cadro/practice/PracticeSetupModel.h"

namespace cadro::practice {

VoicePickerModel::VoicePickerModel(QObject *parent) : Presenter(parent) {}

PracticeController *VoicePickerModel::practice() const { return qobject_cast<PracticeController *>(source()); }

void VoicePickerModel::setPractice(PracticeController *practice)
{
    if (setSource(practice))
        emit practiceChanged();
}

void VoicePickerModel::setPanel(panel::AppPanelModel *panel)
{
    if (m_panel == panel)
        return;
    m_panel = panel;
    emit panelChanged();
}

void VoicePickerModel::setGender(const QString &gender)
{
    if (m_gender == gender)
        return;
    m_gender = gender;
    emit genderChanged();
    // The sections, labels and menus are computed from m_gender on each read, so the new value
    // must be stored before they are derived again.
    rederive();
}

void VoicePickerModel::setLanguage(const QString &language)
{
    if (m_language == language)
        return;
    m_language = language;
    emit languageChanged();
    rederive();
}

void VoicePickerModel::followSource(QObject &source)
{
    // setPractice passes a PracticeController as the source, which is what makes the unchecked
    // cast valid.
    auto &practice = static_cast<PracticeController &>(source);
    track(practice, {&PracticeController::catalogChanged, &PracticeController::catalogStateChanged,
                     &PracticeController::voiceChanged});
}

// --- Rules ------------------------------------------------------------------------------

bool VoicePickerModel::passes(const PracticeVoice &voice, const QString &gender, const QString &language)
{
    // Gender ignores case, so "Female" passes a voice marked "female". Language below must match
    // exactly, but either a language entry or its label will do.
    const bool genderPasses = gender == kAll || voice.gender.compare(gender, Qt::CaseInsensitive) == 0;
    const bool languagePasses =
        language == kAll || voice.languages.contains(language) || voice.languageLabels.contains(language);
    return genderPasses && languagePasses;
}

VoicePickerSection VoicePickerModel::sectionFor(const QString &title, const QList<PracticeVoice> &voices,
                                           const std::optional<QString> &effectiveID,
                                           const std::optional<QString> &defaultID)
{
    // The count is taken before the cut to rowLimit: 400 voices give a count of 400 and 150 rows.
    VoicePickerSection section{title, int(voices.size()), {}};
    for (const PracticeVoice &voice : voices.mid(0, rowLimit)) {
        // An empty optional equals no string, so without an effective or default voice no row is
        // marked. One voice listed in two sections is marked in both.
        section.rows.append(VoicePickerRow{voice.id(), voice, voice.name, PracticeSetupModel::voiceSummary(voice),
                                           effectiveID == voice.id(), defaultID == voice.id()});
    }
    return section;
}

QList<VoicePickerSection> VoicePickerModel::sectionsFor(const PracticeVoiceCatalog &catalog, const QString &gender,
                                                   const QString &language,
                                                   const std::optional<QString> &effectiveID,
                                                   const std::optional<QString> &defaultID)
{
    QList<VoicePickerSection> sections;
    if (!catalog.quickPresets.isEmpty())
        sections.append(sectionFor(QStringLiteral("Quick presets"), catalog.quickPresets, effectiveID, defaultID));
    if (!catalog.savedPresets.isEmpty())
        sections.append(sectionFor(QStringLiteral("Saved presets"), catalog.savedPresets, effectiveID, defaultID));
    // This test must stay the same as the one in showsFilters, and this section must stay last,
    // because presetSections and allVoices split the list on both. It is added even when no voice
    // passes the filters, with a count of 0, so the filter bar stays available.
    if (catalog.catalogAvailable || !catalog.voices.isEmpty()) {
        QList<PracticeVoice> passing;
        for (const PracticeVoice &voice : catalog.voices) {
            if (passes(voice, gender, language))
                passing.append(voice);
        }
        sections.append(sectionFor(QStringLiteral("All voices"), passing, effectiveID, defaultID));
    }
    return sections;
}

QString VoicePickerModel::optionLabel(const QString &option)
{
    return option == kAll ? option : PracticeSetupModel::capitalised(option);
}

QList<toolkit::MenuEntry> VoicePickerModel::choicesFor(const QStringList &options, const QString &current)
{
    QList<toolkit::MenuEntry> choices;
    for (const QString &option : options)
        choices.append(toolkit::MenuEntry{option, optionLabel(option), option == current});
    return choices;
}

QString VoicePickerModel::filterLabel(const QString &title, const QString &value)
{
    // The untouched gender filter reads "Gender: All".
    return title + QStringLiteral(": ") + optionLabel(value);
}

QList<VoicePickerLine> VoicePickerModel::linesFor(const QList<VoicePickerSection> &presets,
                                             const std::optional<VoicePickerSection> &allVoices)
{
    QList<VoicePickerLine> lines;
    for (const VoicePickerSection &section : presets) {
        for (qsizetype i = 0; i < section.rows.size(); ++i) {
            // Three quick presets become three lines: the first carries the title and a count of
            // 3, the other two an empty heading and 0. A section without rows adds no line, so its
            // title is not shown either.
            const bool leads = i == 0;
            lines.append(
                VoicePickerLine{false, leads ? section.title : QString(), leads ? section.count : 0, section.rows[i]});
        }
    }
    if (allVoices) {
        // The filter line carries the heading itself, so the title and count remain when no voice
        // passes, and the voice lines after it need none.
        lines.append(VoicePickerLine{true, allVoices->title, allVoices->count, {}});
        for (const VoicePickerRow &row : allVoices->rows)
            lines.append(VoicePickerLine{false, {}, 0, row});
    }
    return lines;
}

// --- Derived values -------------------------------------------------------------------------

std::optional<QString> VoicePickerModel::defaultID() const
{
    const PracticeController *p = practice();
    const std::optional<PracticeVoice> voice = p ? p->defaultVoice() : std::nullopt;
    return voice ? std::optional(voice->id()) : std::nullopt;
}

std::optional<QString> VoicePickerModel::effectiveID() const
{
    const PracticeController *p = practice();
    // An explicit choice wins over the default. The result is empty when the controller has
    // neither, or when there is no controller.
    if (p && p->voice())
        return p->voice()->id();
    return defaultID();
}

QList<VoicePickerSection> VoicePickerModel::sections() const
{
    const PracticeController *p = practice();
    if (!p || !p->catalog())
        return {};
    return sectionsFor(*p->catalog(), m_gender, m_language, effectiveID(), defaultID());
}

QList<VoicePickerSection> VoicePickerModel::presetSections() const
{
    QList<VoicePickerSection> all = sections();
    // While the filters show, sectionsFor has put all voices last, so dropping the last section
    // leaves the presets. Otherwise the list holds presets alone and must be kept whole.
    if (showsFilters() && !all.isEmpty())
        all.removeLast();
    return all;
}

VoicePickerSection VoicePickerModel::allVoices() const
{
    const QList<VoicePickerSection> all = sections();
    return showsFilters() && !all.isEmpty() ? all.last() : VoicePickerSection{};
}

QList<VoicePickerLine> VoicePickerModel::lines() const
{
    // Passing no section, rather than an empty one, is what keeps the filter line out of the list.
    return linesFor(presetSections(), showsFilters() ? std::optional(allVoices()) : std::nullopt);
}

bool VoicePickerModel::showsStandardRow() const
{
    const PracticeController *p = practice();
    // Without a controller the row is hidden; with one, it shows while the catalogue is absent or
    // has no quick presets.
    return p && (!p->catalog() || p->catalog()->quickPresets.isEmpty());
}

VoicePickerRow VoicePickerModel::standardRow() const
{
    const PracticeController *p = practice();
    const bool loaded = p && p->catalog();
    // The empty id is what choose takes as clearing the choice. The row counts as selected when
    // there is neither a chosen nor a default voice.
    return VoicePickerRow{{}, {}, QStringLiteral("Standard voice"),
                          loaded ? QStringLiteral("The practice default")
                                 : QStringLiteral("Used when the voice list can't load"),
                          p && !effectiveID(), false};
}

bool VoicePickerModel::showsLoadStatus() const
{
    const PracticeController *p = practice();
    return p && !p->catalog();
}

bool VoicePickerModel::showsFilters() const
{
    const PracticeController *p = practice();
    return p && p->catalog() && (p->catalog()->catalogAvailable || !p->catalog()->voices.isEmpty());
}

bool VoicePickerModel::showsUnavailable() const
{
    const PracticeController *p = practice();
    // True for a loaded catalogue that is marked unavailable and lists no voices. A catalogue
    // still absent is reported by showsLoadStatus instead, so the two are not shown together.
    return p && p->catalog() && !showsFilters();
}

QStringList VoicePickerModel::genderOptions() const
{
    const PracticeController *p = practice();
    return QStringList{kAll} + (p && p->catalog() ? p->catalog()->filters.genders : QList<QString>());
}

QStringList VoicePickerModel::languageOptions() const
{
    const PracticeController *p = practice();
    return QStringList{kAll} + (p && p->catalog() ? p->catalog()->filters.languages : QList<QString>());
}

// --- Choice ---------------------------------------------------------------------------------

void VoicePickerModel::choose(const QString &rowID)
{
    PracticeController *p = practice();
    if (!p)
        return;
    std::optional<PracticeVoice> chosen;
    // An empty id or the default's id skips the search and leaves chosen empty, which clears the
    // choice below. With no default voice, any non-empty id is searched for.
    if (!rowID.isEmpty() && rowID != defaultID()) {
        for (const VoicePickerSection &section : sections()) {
            for (const VoicePickerRow &row : section.rows) {
                // The search covers the rows as shown, so a voice filtered out or past rowLimit is
                // not found. The first match is kept when a voice is in both a preset section and
                // the full list.
                if (row.id == rowID && !chosen)
                    chosen = row.voice;
            }
        }
        // A row no longer listed chooses nothing.
        if (!chosen)
            return;
    }
    p->selectVoice(chosen);
    // The panel is optional: without one the voice is still selected and no page is popped.
    if (m_panel)
        m_panel->pop();
}

} // namespace cadro::practice
