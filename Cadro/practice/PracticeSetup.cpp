/*
 * Derives the setup page's chips, selections and detail texts from the practice controller's
 * state, and passes the page's choices back to it. The static rules work on plain values; the
 * chip, detail and selected-id getters feed them from the controller and come out empty while
 * there is none. followSource() names the signals that make those values be worked out again.
 * Edits open a route on the panel, and deletions run as a coroutine that asks first.
 */
#include "Cadro/practice/PracticeSetup.h"

#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/practice/PracticeController.h"

#include <QSet>

namespace cadro::practice {

PracticeSetup::PracticeSetup(QObject *parent) : Presenter(parent) {}

PracticeController *PracticeSetup::practice() const { return qobject_cast<PracticeController *>(source()); }

void PracticeSetup::setPractice(PracticeController *practice)
{
    if (setSource(practice))
        emit practiceChanged();
}

void PracticeSetup::setPanel(panel::AppPanelModel *panel)
{
    if (m_panel == panel)
        return;
    m_panel = panel;
    emit panelChanged();
}

void PracticeSetup::followSource(QObject &source)
{
    // The cast relies on setPractice() setting a PracticeController as the source. A getter that
    // reads further controller state needs that state's signal in this list, or the page keeps
    // showing the old value.
    auto &practice = static_cast<PracticeController &>(source);
    track(practice, {&PracticeController::scenariosChanged, &PracticeController::scenarioIDChanged,
                     &PracticeController::customPersonalitiesChanged, &PracticeController::personalityIDChanged,
                     &PracticeController::catalogChanged, &PracticeController::catalogStateChanged,
                     &PracticeController::voiceChanged, &PracticeController::previewingVoiceIDChanged,
                     &PracticeController::previewLoadingChanged});
}

// --- Rules --------------------------------------------------------------------------------

QList<PracticeChip> PracticeSetup::scenarioChipsFor(const QList<PracticeScenario> &scenarios)
{
    QList<PracticeChip> chips;
    for (const PracticeScenario &scenario : scenarios)
        chips.append(PracticeChip{scenario.id, scenario.title, {}, false, false, false, {}});
    return chips;
}

std::optional<PracticeScenario> PracticeSetup::shownScenario(const QList<PracticeScenario> &scenarios,
                                                             const std::optional<QString> &id)
{
    // No id and an id that isn't in the list both give no scenario, and scenarioDetailFor() then
    // shows a hint instead.
    if (!id)
        return std::nullopt;
    for (const PracticeScenario &scenario : scenarios) {
        if (scenario.id == *id)
            return scenario;
    }
    return std::nullopt;
}

PracticeDetail PracticeSetup::scenarioDetailFor(const QList<PracticeScenario> &scenarios,
                                                const std::optional<PracticeScenario> &shown)
{
    if (!shown) {
        return PracticeDetail{scenarios.isEmpty() ? QStringLiteral("No scenarios yet. Create one to start.")
                                                  : QStringLiteral("Pick a scenario to rehearse."),
                              {}, false};
    }
    // "Empty" is no characters at all: a description of spaces is shown as it is.
    return PracticeDetail{shown->description.isEmpty() ? QStringLiteral("A custom scenario.") : shown->description,
                          shown->contextLabel, shown->userDefined};
}

QList<PracticePersonality> PracticeSetup::personalitiesFor(const QList<PracticePersonality> &custom)
{
    return PracticePersonality::builtIns() + custom;
}

QList<PracticeChip> PracticeSetup::personalityChipsFor(const QList<PracticePersonality> &personalities)
{
    QList<PracticeChip> chips;
    for (const PracticePersonality &personality : personalities)
        chips.append(PracticeChip{personality.id, personality.title, {}, false, false, false, {}});
    return chips;
}

PracticeDetail PracticeSetup::personalityDetailFor(const PracticePersonality &shown)
{
    return PracticeDetail{shown.description.isEmpty() ? QStringLiteral("A custom buyer personality.")
                                                      : shown.description,
                          {}, !shown.isBuiltIn};
}

QList<PracticeVoice> PracticeSetup::voiceChoicesFor(const std::optional<PracticeVoiceCatalog> &catalog,
                                                    const std::optional<PracticeVoice> &chosen)
{
    QList<PracticeVoice> all;
    if (catalog)
        all = catalog->quickPresets + catalog->savedPresets;
    // The chosen voice goes last, so one missing from the catalog still gets a chip, while one the
    // catalog has keeps its place and its catalog entry. With quick presets a and b, saved presets
    // b and c, and d chosen, the result is a, b, c, d; with b chosen it is a, b, c.
    if (chosen)
        all.append(*chosen);
    QList<PracticeVoice> choices;
    QSet<QString> seen;
    for (const PracticeVoice &voice : all) {
        if (seen.contains(voice.id()))
            continue;
        seen.insert(voice.id());
        choices.append(voice);
    }
    return choices;
}

QList<PracticeChip> PracticeSetup::voiceChipsFor(const QList<PracticeVoice> &choices,
                                                 const std::optional<QString> &defaultID,
                                                 const std::optional<QString> &previewingID, bool previewLoading)
{
    // Without choices the page still gets one chip, under the id voiceSelectedID() returns when no
    // voice is in effect.
    if (choices.isEmpty())
        return {PracticeChip{kStandardVoiceID, QStringLiteral("Standard voice"), QStringLiteral("Default"), false,
                             false, false, {}}};
    QList<PracticeChip> chips;
    for (const PracticeVoice &voice : choices) {
        // An absent previewingID equals no voice id, so nothing is marked as playing then. The
        // loading mark is limited to the playing chip, because previewLoading is one flag for the
        // whole list.
        const bool playing = previewingID == voice.id();
        chips.append(PracticeChip{voice.id(), voice.name,
                                  defaultID == voice.id() ? QStringLiteral("Default") : QString(), true, playing,
                                  playing && previewLoading, QStringLiteral("Preview ") + voice.name});
    }
    return chips;
}

PracticeDetail PracticeSetup::voiceDetailFor(const std::optional<PracticeVoice> &effective,
                                             const panel::LoadState &catalogState)
{
    // The failed voice list is mentioned only here: once a voice is in effect, its own summary or
    // name is shown whatever state the catalog is in.
    if (!effective) {
        return PracticeDetail{catalogState.isFailed()
                                  ? QStringLiteral("The standard practice voice. The voice list couldn't load.")
                                  : QStringLiteral("The standard practice voice."),
                              {}, false};
    }
    const QString summary = voiceSummary(*effective);
    return PracticeDetail{summary.isEmpty() ? effective->name : summary, {}, false};
}

QString PracticeSetup::capitalised(const QString &text)
{
    QString out = text;
    // Only a space, a tab or a line break starts a new word, and the rest of each word is lowered:
    // "SOUTH african" gives "South African", but "middle-aged" gives "Middle-aged".
    bool wordStart = true;
    for (QChar &c : out) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
            wordStart = true;
            continue;
        }
        c = wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    return out;
}

QString PracticeSetup::voiceSummary(const PracticeVoice &voice)
{
    QStringList parts;
    if (!voice.gender.isEmpty())
        parts.append(capitalised(voice.gender));
    if (!voice.age.isEmpty())
        parts.append(capitalised(voice.age));
    const QList<QString> &languages = voice.languageLabels.isEmpty() ? voice.languages : voice.languageLabels;
    // At most two languages are named: gender "female", no age and the labels English, Spanish and
    // French give "Female · English, Spanish". With nothing known the summary is empty and
    // voiceDetailFor() shows the name instead.
    const QString joined = languages.mid(0, 2).join(QStringLiteral(", "));
    if (!joined.isEmpty())
        parts.append(joined);
    return parts.join(QStringLiteral(" \u00B7 "));
}

// --- Derived values --------------------------------------------------------------------------

QList<PracticeChip> PracticeSetup::scenarioChips() const
{
    const PracticeController *p = practice();
    return p ? scenarioChipsFor(p->scenarios().value_or(QList<PracticeScenario>())) : QList<PracticeChip>();
}

QString PracticeSetup::scenarioSelectedID() const
{
    const PracticeController *p = practice();
    return p ? p->scenarioID().value_or(QString()) : QString();
}

PracticeDetail PracticeSetup::scenarioDetail() const
{
    const PracticeController *p = practice();
    if (!p)
        return {};
    const QList<PracticeScenario> scenarios = p->scenarios().value_or(QList<PracticeScenario>());
    return scenarioDetailFor(scenarios, shownScenario(scenarios, p->scenarioID()));
}

PracticePersonality PracticeSetup::shownPersonality() const
{
    // There is a personality to show even without a controller; personalitySelectedID() and
    // personalityDetail() check for the controller themselves so that they stay empty then.
    const PracticeController *p = practice();
    return p ? PracticeController::personalityFor(p->personalityID(), p->customPersonalities())
             : PracticePersonality::defaultPersonality();
}

QList<PracticeChip> PracticeSetup::personalityChips() const
{
    const PracticeController *p = practice();
    return p ? personalityChipsFor(personalitiesFor(p->customPersonalities())) : QList<PracticeChip>();
}

QString PracticeSetup::personalitySelectedID() const { return practice() ? shownPersonality().id : QString(); }

PracticeDetail PracticeSetup::personalityDetail() const
{
    return practice() ? personalityDetailFor(shownPersonality()) : PracticeDetail();
}

std::optional<PracticeVoice> PracticeSetup::effectiveVoice() const
{
    const PracticeController *p = practice();
    if (!p)
        return std::nullopt;
    // A chosen voice wins over the default; with neither, the page speaks of the standard voice.
    return p->voice() ? p->voice() : p->defaultVoice();
}

QList<PracticeChip> PracticeSetup::voiceChips() const
{
    const PracticeController *p = practice();
    if (!p)
        return {};
    // The default comes from the controller rather than from effectiveVoice(), so its chip keeps
    // the Default mark while another voice is chosen.
    const std::optional<PracticeVoice> fallback = p->defaultVoice();
    return voiceChipsFor(voiceChoicesFor(p->catalog(), p->voice()),
                         fallback ? std::optional(fallback->id()) : std::nullopt, p->previewingVoiceID(),
                         p->previewLoading());
}

QString PracticeSetup::voiceSelectedID() const
{
    if (!practice())
        return {};
    const std::optional<PracticeVoice> voice = effectiveVoice();
    return voice ? voice->id() : kStandardVoiceID;
}

PracticeDetail PracticeSetup::voiceDetail() const
{
    const PracticeController *p = practice();
    return p ? voiceDetailFor(effectiveVoice(), p->catalogState()) : PracticeDetail();
}

// --- Verbs ---------------------------------------------------------------------------------------

std::optional<PracticeVoice> PracticeSetup::choiceWithID(const QString &chipID) const
{
    const PracticeController *p = practice();
    if (!p)
        return std::nullopt;
    // This searches the same list the chips are built from, so a chosen voice missing from the
    // catalog is found too.
    for (const PracticeVoice &voice : voiceChoicesFor(p->catalog(), p->voice())) {
        if (voice.id() == chipID)
            return voice;
    }
    return std::nullopt;
}

void PracticeSetup::chooseVoice(const QString &chipID)
{
    PracticeController *p = practice();
    if (!p)
        return;
    // Picking the default clears the choice instead of storing it, so effectiveVoice() goes on
    // following the default if that changes.
    const std::optional<PracticeVoice> fallback = p->defaultVoice();
    if (fallback && fallback->id() == chipID) {
        p->selectVoice(std::nullopt);
        return;
    }
    // An id without a voice, such as that of the lone standard chip, clears the choice as well.
    p->selectVoice(choiceWithID(chipID));
}

void PracticeSetup::togglePreview(const QString &chipID)
{
    PracticeController *p = practice();
    if (const std::optional<PracticeVoice> voice = choiceWithID(chipID); p && voice)
        p->toggleVoicePreview(*voice);
}

void PracticeSetup::openRoute(const panel::AppRoute &route)
{
    if (!m_panel)
        return;
    m_panel->setDirection(1);
    m_panel->push(route);
}

void PracticeSetup::editScenario(const QString &id)
{
    openRoute(panel::AppRoute::practiceScenarioEditor(id.isEmpty() ? std::nullopt : std::optional(id)));
}

void PracticeSetup::editPersonality(const QString &id)
{
    openRoute(panel::AppRoute::practicePersonalityEditor(id.isEmpty() ? std::nullopt : std::optional(id)));
}

void PracticeSetup::openVoices() { openRoute(panel::AppRoute::practiceVoices()); }

void PracticeSetup::confirmDeleteScenario()
{
    PracticeController *p = practice();
    if (!p)
        return;
    // The scenario is looked up at the time of the call and copied, so the question and the
    // deletion concern the same one even if the selection changes meanwhile.
    const std::optional<PracticeScenario> shown =
        shownScenario(p->scenarios().value_or(QList<PracticeScenario>()), p->scenarioID());
    if (shown && shown->userDefined)
        runDelete(p, PracticeItem::Scenario, shown->id, shown->title);
}

void PracticeSetup::confirmDeletePersonality()
{
    PracticeController *p = practice();
    if (!p)
        return;
    const PracticePersonality shown = shownPersonality();
    if (!shown.isBuiltIn)
        runDelete(p, PracticeItem::Personality, shown.id, shown.title);
}

// The arguments are taken by value, since the callers' locals are gone once the coroutine has
// suspended; the QPointer turns null if the controller is destroyed during a wait. Callers must
// pass a live controller, as it is used unchecked before the first wait.
QCoro::Task<> PracticeSetup::runDelete(QPointer<PracticeController> practice, PracticeItem item, QString id,
                                       QString title)
{
    // The flow belongs to the controller, not the page: it runs on when the page has gone.
    const std::shared_ptr<toolkit::Alerts> alerts = practice->alerts();
    if (!alerts)
        co_return;
    const bool confirmed = co_await alerts->run(deleteQuestion(item, title));
    if (!confirmed || !practice)
        co_return;
    Expected<void, APIError> deleted;
    if (item == PracticeItem::Scenario)
        deleted = co_await practice->deleteScenario(id);
    else
        deleted = co_await practice->deletePersonality(id);
    if (deleted)
        co_return;
    // The request was another wait, so the controller is checked again, and activate may be unset.
    // It is called first, so the failure message comes after it.
    if (practice && practice->activate)
        practice->activate();
    // The shared pointer keeps the alerts alive, so the failure is still reported when the
    // controller has gone.
    co_await alerts->run(deleteFailure(item, deleted.error().message()));
}

} // namespace cadro::practice
