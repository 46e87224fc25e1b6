/*
 * Turns the state of a PracticeController into chips, selected ids and detail rows, and turns page
 * actions back into calls on the controller or the panel. Getters keep no copy of their own: they
 * read the controller afresh and pass what they read to static rule functions. Getters and verbs
 * share the same lookups, so the voice chips and chooseVoice work from one list, and a detail row
 * and its delete flow agree on the entry shown. Without a controller the derived values are empty
 * and the verbs that need one do nothing. Deletes run as a coroutine on copied values, apart from
 * this object.
 */
#include "Cadro/practice/PracticeSetupModel.h"

#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/practice/PracticeController.h"

#include <QSet>

namespace cadro::practice {

PracticeSetupModel::PracticeSetupModel(QObject *parent) : Presenter(parent) {}

// Null when no source is set, so callers test the result before they use it.
PracticeController *PracticeSetupModel::practice() const { return qobject_cast<PracticeController *>(source()); }

void PracticeSetupModel::setPractice(PracticeController *practice)
{
    if (setSource(practice))
        emit practiceChanged();
}

void PracticeSetupModel::setPanel(panel::AppPanelModel *panel)
{
    if (m_panel == panel)
        return;
    // Apart from its getter, only openRoute reads the panel, so a new one leaves the derived
    // values as they are.
    m_panel = panel;
    emit panelChanged();
}

void PracticeSetupModel::followSource(QObject &source)
{
    // The cast is unchecked and relies on setPractice handing setSource a PracticeController.
    auto &practice = static_cast<PracticeController &>(source);
    // These signals cover the controller state behind the derived values. A getter that starts to
    // read other state needs that state's signal added here, or its property can go stale.
    track(practice, {&PracticeController::scenariosChanged, &PracticeController::scenarioIDChanged,
                     &PracticeController::customPersonalitiesChanged, &PracticeController::personalityIDChanged,
                     &PracticeController::catalogChanged, &PracticeController::catalogStateChanged,
                     &PracticeController::voiceChanged, &PracticeController::previewingVoiceIDChanged,
                     &PracticeController::previewLoadingChanged});
}

// --- Rules --------------------------------------------------------------------------------

QList<PracticeChip> PracticeSetupModel::scenarioChipsFor(const QList<PracticeScenario> &scenarios)
{
    QList<PracticeChip> chips;
    for (const PracticeScenario &scenario : scenarios)
        chips.append(PracticeChip{scenario.id, scenario.title, {}, false, false, false, {}});
    return chips;
}

std::optional<PracticeScenario> PracticeSetupModel::shownScenario(const QList<PracticeScenario> &scenarios,
                                                             const std::optional<QString> &id)
{
    // No id is kept apart from an empty one: an empty id would still be compared with the
    // scenarios below.
    if (!id)
        return std::nullopt;
    for (const PracticeScenario &scenario : scenarios) {
        if (scenario.id == *id)
            return scenario;
    }
    return std::nullopt;
}

PracticeDetail PracticeSetupModel::scenarioDetailFor(const QList<PracticeScenario> &scenarios,
                                                const std::optional<PracticeScenario> &shown)
{
    if (!shown) {
        // Nothing shown has two causes: an empty list asks for a new scenario, while a list
        // without a match for the id asks for a pick.
        return PracticeDetail{scenarios.isEmpty() ? QStringLiteral("No scenarios yet. Create one to start.")
                                                  : QStringLiteral("Pick a scenario to rehearse."),
                              {}, false};
    }
    // "Empty" is no characters at all: a description of spaces is shown as it is.
    return PracticeDetail{shown->description.isEmpty() ? QStringLiteral("A custom scenario.") : shown->description,
                          shown->contextLabel, shown->userDefined};
}

QList<PracticePersonality> PracticeSetupModel::personalitiesFor(const QList<PracticePersonality> &custom)
{
    return PracticePersonality::builtIns() + custom;
}

QList<PracticeChip> PracticeSetupModel::personalityChipsFor(const QList<PracticePersonality> &personalities)
{
    QList<PracticeChip> chips;
    for (const PracticePersonality &personality : personalities)
        chips.append(PracticeChip{personality.id, personality.title, {}, false, false, false, {}});
    return chips;
}

PracticeDetail PracticeSetupModel::personalityDetailFor(const PracticePersonality &shown)
{
    // The last value is the same test that confirmDeletePersonality makes, so the two must change
    // together.
    return PracticeDetail{shown.description.isEmpty() ? QStringLiteral("A custom buyer personality.")
                                                      : shown.description,
                          {}, !shown.isBuiltIn};
}

QList<PracticeVoice> PracticeSetupModel::voiceChoicesFor(const std::optional<PracticeVoiceCatalog> &catalog,
                                                    const std::optional<PracticeVoice> &chosen)
{
    QList<PracticeVoice> all;
    if (catalog)
        all = catalog->quickPresets + catalog->savedPresets;
    // Appended last so that a chosen voice missing from the catalog, or chosen while there is no
    // catalog, still gets a chip.
    if (chosen)
        all.append(*chosen);
    QList<PracticeVoice> choices;
    QSet<QString> seen;
    for (const PracticeVoice &voice : all) {
        // The first copy of an id wins. Quick presets a and b, saved presets b and c and chosen
        // voice d give a, b, c, d; with a chosen instead, the catalog's a stays in first place and
        // the list is a, b, c.
        if (seen.contains(voice.id()))
            continue;
        seen.insert(voice.id());
        choices.append(voice);
    }
    return choices;
}

QList<PracticeChip> PracticeSetupModel::voiceChipsFor(const QList<PracticeVoice> &choices,
                                                 const std::optional<QString> &defaultID,
                                                 const std::optional<QString> &previewingID, bool previewLoading)
{
    if (choices.isEmpty())
        return {PracticeChip{kStandardVoiceID, QStringLiteral("Standard voice"), QStringLiteral("Default"), false,
                             false, false, {}}};
    QList<PracticeChip> chips;
    for (const PracticeVoice &voice : choices) {
        // Comparing an optional with a plain id is false when the optional is empty, so without a
        // preview or a default voice no chip is marked. The loading flag is one value for the
        // whole controller, hence the "playing &&" below, which keeps it to the chip being
        // previewed.
        const bool playing = previewingID == voice.id();
        chips.append(PracticeChip{voice.id(), voice.name,
                                  defaultID == voice.id() ? QStringLiteral("Default") : QString(), true, playing,
                                  playing && previewLoading, QStringLiteral("Preview ") + voice.name});
    }
    return chips;
}

PracticeDetail PracticeSetupModel::voiceDetailFor(const std::optional<PracticeVoice> &effective,
                                             const panel::LoadState &catalogState)
{
    if (!effective) {
        return PracticeDetail{catalogState.isFailed()
                                  ? QStringLiteral("The standard practice voice. The voice list couldn't load.")
                                  : QStringLiteral("The standard practice voice."),
                              {}, false};
    }
    const QString summary = voiceSummary(*effective);
    // A voice without gender, age or languages has an empty summary, and its name stands in.
    return PracticeDetail{summary.isEmpty() ? effective->name : summary, {}, false};
}

QString PracticeSetupModel::capitalised(const QString &text)
{
    QString out = text;
    bool wordStart = true;
    for (QChar &c : out) {
        // Only these four characters start a new word, so a hyphen does not: "middle-aged MALE"
        // becomes "Middle-aged Male".
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
            wordStart = true;
            continue;
        }
        c = wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    return out;
}

QString PracticeSetupModel::voiceSummary(const PracticeVoice &voice)
{
    QStringList parts;
    if (!voice.gender.isEmpty())
        parts.append(capitalised(voice.gender));
    if (!voice.age.isEmpty())
        parts.append(capitalised(voice.age));
    // Labels replace the language list as a whole; the two are never mixed. Gender "female", no
    // age, no labels and languages en, es, fr give "Female", then "en, es", as mid() stops after
    // two and accepts shorter lists.
    const QList<QString> &languages = voice.languageLabels.isEmpty() ? voice.languages : voice.languageLabels;
    const QString joined = languages.mid(0, 2).join(QStringLiteral(", "));
    if (!joined.isEmpty())
        parts.append(joined);
    return parts.join(QStringLiteral(" \u00B7 "));
}

// --- Derived values --------------------------------------------------------------------------

QList<PracticeChip> PracticeSetupModel::scenarioChips() const
{
    const PracticeController *p = practice();
    // A scenario list that is not set counts as an empty one, here and in scenarioDetail.
    return p ? scenarioChipsFor(p->scenarios().value_or(QList<PracticeScenario>())) : QList<PracticeChip>();
}

QString PracticeSetupModel::scenarioSelectedID() const
{
    const PracticeController *p = practice();
    // The id is passed on without a look at the list. If no scenario has it, scenarioDetail shows
    // the prompt to pick one.
    return p ? p->scenarioID().value_or(QString()) : QString();
}

PracticeDetail PracticeSetupModel::scenarioDetail() const
{
    const PracticeController *p = practice();
    if (!p)
        return {};
    const QList<PracticeScenario> scenarios = p->scenarios().value_or(QList<PracticeScenario>());
    return scenarioDetailFor(scenarios, shownScenario(scenarios, p->scenarioID()));
}

PracticePersonality PracticeSetupModel::shownPersonality() const
{
    const PracticeController *p = practice();
    // Without a controller this still returns a personality, which is why personalitySelectedID
    // and personalityDetail test practice() first to stay empty.
    return p ? PracticeController::personalityFor(p->personalityID(), p->customPersonalities())
             : PracticePersonality::defaultPersonality();
}

QList<PracticeChip> PracticeSetupModel::personalityChips() const
{
    const PracticeController *p = practice();
    return p ? personalityChipsFor(personalitiesFor(p->customPersonalities())) : QList<PracticeChip>();
}

QString PracticeSetupModel::personalitySelectedID() const { return practice() ? shownPersonality().id : QString(); }

PracticeDetail PracticeSetupModel::personalityDetail() const
{
    return practice() ? personalityDetailFor(shownPersonality()) : PracticeDetail();
}

std::optional<PracticeVoice> PracticeSetupModel::effectiveVoice() const
{
    const PracticeController *p = practice();
    if (!p)
        return std::nullopt;
    // The user's choice comes before the default. With neither, the result is empty, and
    // voiceSelectedID and voiceDetail turn that into the standard voice.
    return p->voice() ? p->voice() : p->defaultVoice();
}

QList<PracticeChip> PracticeSetupModel::voiceChips() const
{
    const PracticeController *p = practice();
    if (!p)
        return {};
    const std::optional<PracticeVoice> fallback = p->defaultVoice();
    return voiceChipsFor(voiceChoicesFor(p->catalog(), p->voice()),
                         fallback ? std::optional(fallback->id()) : std::nullopt, p->previewingVoiceID(),
                         p->previewLoading());
}

QString PracticeSetupModel::voiceSelectedID() const
{
    if (!practice())
        return {};
    const std::optional<PracticeVoice> voice = effectiveVoice();
    return voice ? voice->id() : kStandardVoiceID;
}

PracticeDetail PracticeSetupModel::voiceDetail() const
{
    const PracticeController *p = practice();
    return p ? voiceDetailFor(effectiveVoice(), p->catalogState()) : PracticeDetail();
}

// --- Verbs ---------------------------------------------------------------------------------------

std::optional<PracticeVoice> PracticeSetupModel::choiceWithID(const QString &chipID) const
{
    const PracticeController *p = practice();
    if (!p)
        return std::nullopt;
    // Searches the same list that voiceChips is built from, so a voice chip's id finds its voice.
    // The standard chip stands for an empty list and finds none.
    for (const PracticeVoice &voice : voiceChoicesFor(p->catalog(), p->voice())) {
        if (voice.id() == chipID)
            return voice;
    }
    return std::nullopt;
}

void PracticeSetupModel::chooseVoice(const QString &chipID)
{
    PracticeController *p = practice();
    if (!p)
        return;
    const std::optional<PracticeVoice> fallback = p->defaultVoice();
    // This test has to come before the lookup: the default voice may also be among the choices and
    // would then be stored as an explicit choice.
    if (fallback && fallback->id() == chipID) {
        p->selectVoice(std::nullopt);
        return;
    }
    // An id with no match gives no voice, which clears the choice. The standard chip takes this
    // path.
    p->selectVoice(choiceWithID(chipID));
}

void PracticeSetupModel::togglePreview(const QString &chipID)
{
    PracticeController *p = practice();
    // The lookup copes with a missing controller itself and returns none, so testing p after it is
    // early enough.
    if (const std::optional<PracticeVoice> voice = choiceWithID(chipID); p && voice)
        p->toggleVoicePreview(*voice);
}

void PracticeSetupModel::openRoute(const panel::AppRoute &route)
{
    if (!m_panel)
        return;
    m_panel->setDirection(1);
    m_panel->push(route);
}

void PracticeSetupModel::editScenario(const QString &id)
{
    // The page passes a plain string, so an empty one is turned into no id here, which the route
    // takes as a new entry.
    openRoute(panel::AppRoute::practiceScenarioEditor(id.isEmpty() ? std::nullopt : std::optional(id)));
}

void PracticeSetupModel::editPersonality(const QString &id)
{
    openRoute(panel::AppRoute::practicePersonalityEditor(id.isEmpty() ? std::nullopt : std::optional(id)));
}

void PracticeSetupModel::openVoices() { openRoute(panel::AppRoute::practiceVoices()); }

void PracticeSetupModel::confirmDeleteScenario()
{
    PracticeController *p = practice();
    if (!p)
        return;
    const std::optional<PracticeScenario> shown =
        shownScenario(p->scenarios().value_or(QList<PracticeScenario>()), p->scenarioID());
    // The scenario is looked up again at the time of the call, and one that is not user-defined is
    // left alone without a question. The returned task is dropped on purpose: a QCoro task starts
    // at once and runs on without its handle.
    if (shown && shown->userDefined)
        runDelete(p, PracticeItem::Scenario, shown->id, shown->title);
}

void PracticeSetupModel::confirmDeletePersonality()
{
    PracticeController *p = practice();
    if (!p)
        return;
    // A copy, so the question and the delete keep to this personality even if the selection
    // changes while the question is open.
    const PracticePersonality shown = shownPersonality();
    if (!shown.isBuiltIn)
        runDelete(p, PracticeItem::Personality, shown.id, shown.title);
}

// The parameters are taken by value because they must live in the coroutine across its waits;
// references to the caller's locals would dangle after the first one. Being static, it never
// touches the model, which may be destroyed meanwhile.
QCoro::Task<> PracticeSetupModel::runDelete(QPointer<PracticeController> practice, PracticeItem item, QString id,
                                       QString title)
{
    // The flow belongs to the controller, not the page: it runs on when the page has gone.
    const std::shared_ptr<toolkit::Alerts> alerts = practice->alerts();
    if (!alerts)
        co_return;
    const bool confirmed = co_await alerts->run(deleteQuestion(item, title));
    // The controller can be destroyed while the question is open, and the QPointer is then null.
    if (!confirmed || !practice)
        co_return;
    Expected<void, APIError> deleted;
    if (item == PracticeItem::Scenario)
        deleted = co_await practice->deleteScenario(id);
    else
        deleted = co_await practice->deletePersonality(id);
    if (deleted)
        co_return;
    // Tested again because the delete was another wait. The failure alert needs only the local
    // error and the shared alerts object, so it is shown even when the controller has gone.
    if (practice && practice->activate)
        practice->activate();
    co_await alerts->run(deleteFailure(item, deleted.error().message()));
}

} // namespace cadro::practice
