#pragma once

#include "Cadro/panel/AppRoute.h"
#include "Cadro/panel/LoadState.h"
#include "Cadro/practice/PracticeAlerts.h"
#include "Cadro/practice/PracticeChip.h"
#include "Cadro/toolkit/Presenter.h"
#include "CadroCore/practice/PracticePersonality.h"
#include "CadroCore/practice/PracticeScenario.h"
#include "CadroCore/practice/PracticeVoice.h"
#include "CadroCore/practice/PracticeVoiceCatalog.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cadro::panel {
class AppPanelModel;
}

namespace cadro::practice {

class PracticeController;

// The practice setup page's object: from the practice controller it derives the three
// choice lists (chips, the selected chip, the detail row) and offers the page's verbs:
// choosing a voice, previewing one, opening the editors and the voice picker, and the
// delete flows with their questions. Every derived property notifies only when its value
// changes (toolkit::Presenter). The rules are static functions, tested as tables.
//
// Main thread only. The page declares it with the controller and the panel model:
//
//     PracticeSetupModel { id: setup; practice: page.practice; panel: page.model }
class PracticeSetupModel : public toolkit::Presenter {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Cadro/practice/PracticeController.h")
    Q_MOC_INCLUDE("Cadro/panel/AppPanelModel.h")
    Q_PROPERTY(cadro::practice::PracticeController *practice READ practice WRITE setPractice NOTIFY practiceChanged FINAL)
    Q_PROPERTY(cadro::panel::AppPanelModel *panel READ panel WRITE setPanel NOTIFY panelChanged FINAL)
    Q_PROPERTY(QList<cadro::practice::PracticeChip> scenarioChips READ scenarioChips NOTIFY scenarioChipsChanged FINAL)
    Q_PROPERTY(QString scenarioSelectedID READ scenarioSelectedID NOTIFY scenarioSelectedIDChanged FINAL)
    Q_PROPERTY(cadro::practice::PracticeDetail scenarioDetail READ scenarioDetail NOTIFY scenarioDetailChanged FINAL)
    Q_PROPERTY(QList<cadro::practice::PracticeChip> personalityChips READ personalityChips NOTIFY personalityChipsChanged FINAL)
    Q_PROPERTY(QString personalitySelectedID READ personalitySelectedID NOTIFY personalitySelectedIDChanged FINAL)
    Q_PROPERTY(cadro::practice::PracticeDetail personalityDetail READ personalityDetail NOTIFY personalityDetailChanged FINAL)
    Q_PROPERTY(QList<cadro::practice::PracticeChip> voiceChips READ voiceChips NOTIFY voiceChipsChanged FINAL)
    Q_PROPERTY(QString voiceSelectedID READ voiceSelectedID NOTIFY voiceSelectedIDChanged FINAL)
    Q_PROPERTY(cadro::practice::PracticeDetail voiceDetail READ voiceDetail NOTIFY voiceDetailChanged FINAL)

public:
    // The id and chip of the standard voice, shown while there is no voice to choose.
    static inline const QString kStandardVoiceID = QStringLiteral("standard");

    explicit PracticeSetupModel(QObject *parent = nullptr);

    PracticeController *practice() const;
    void setPractice(PracticeController *practice);
    panel::AppPanelModel *panel() const { return m_panel; }
    void setPanel(panel::AppPanelModel *panel);

    // --- Derived values ----------------------------------------------------------------------

    QList<PracticeChip> scenarioChips() const;
    QString scenarioSelectedID() const;
    PracticeDetail scenarioDetail() const;
    QList<PracticeChip> personalityChips() const;
    QString personalitySelectedID() const;
    PracticeDetail personalityDetail() const;
    QList<PracticeChip> voiceChips() const;
    QString voiceSelectedID() const;
    PracticeDetail voiceDetail() const;

    // --- Verbs ---------------------------------------------------------------------------------

    // Chooses the voice of a chip; the default voice (and the standard chip) clears the
    // choice and its stored keys instead of storing the default.
    Q_INVOKABLE void chooseVoice(const QString &chipID);
    // Plays or stops the preview of a voice chip.
    Q_INVOKABLE void togglePreview(const QString &chipID);
    // Opens an editor on a new entry (empty id) or an existing one, or the voice picker.
    Q_INVOKABLE void editScenario(const QString &id);
    Q_INVOKABLE void editPersonality(const QString &id);
    Q_INVOKABLE void openVoices();
    // Asks, then deletes the scenario or personality shown in its detail row; a failure
    // shows its alert. Both run on after the page has gone.
    Q_INVOKABLE void confirmDeleteScenario();
    Q_INVOKABLE void confirmDeletePersonality();

    // --- Rules -------------------------------------------------------------------------------

    static QList<PracticeChip> scenarioChipsFor(const QList<PracticeScenario> &scenarios);
    // The first scenario with this id; none for none or no match.
    static std::optional<PracticeScenario> shownScenario(const QList<PracticeScenario> &scenarios,
                                                         const std::optional<QString> &id);
    static PracticeDetail scenarioDetailFor(const QList<PracticeScenario> &scenarios,
                                            const std::optional<PracticeScenario> &shown);
    // The built-ins, then the user's own.
    static QList<PracticePersonality> personalitiesFor(const QList<PracticePersonality> &custom);
    static QList<PracticeChip> personalityChipsFor(const QList<PracticePersonality> &personalities);
    static PracticeDetail personalityDetailFor(const PracticePersonality &shown);
    // The quick presets, the saved presets, then the chosen voice, each voice id once, at
    // its first place.
    static QList<PracticeVoice> voiceChoicesFor(const std::optional<PracticeVoiceCatalog> &catalog,
                                                const std::optional<PracticeVoice> &chosen);
    // One chip per choice, or the standard chip when there is none.
    static QList<PracticeChip> voiceChipsFor(const QList<PracticeVoice> &choices,
                                             const std::optional<QString> &defaultID,
                                             const std::optional<QString> &previewingID, bool previewLoading);
    static PracticeDetail voiceDetailFor(const std::optional<PracticeVoice> &effective,
                                         const panel::LoadState &catalogState);
    // "Female · Young · English, Spanish": gender and age capitalised, then the first two
    // language labels (or languages); empty parts left out.
    static QString voiceSummary(const PracticeVoice &voice);
    // Each run between spaces, tabs and line breaks upper-case first, lower-case after.
    static QString capitalised(const QString &text);

signals:
    void practiceChanged();
    void panelChanged();
    void scenarioChipsChanged();
    void scenarioSelectedIDChanged();
    void scenarioDetailChanged();
    void personalityChipsChanged();
    void personalitySelectedIDChanged();
    void personalityDetailChanged();
    void voiceChipsChanged();
    void voiceSelectedIDChanged();
    void voiceDetailChanged();

private:
    void followSource(QObject &source) override;
    std::optional<PracticeVoice> effectiveVoice() const;
    std::optional<PracticeVoice> choiceWithID(const QString &chipID) const;
    PracticePersonality shownPersonality() const;
    void openRoute(const panel::AppRoute &route);

    static QCoro::Task<> runDelete(QPointer<PracticeController> practice, PracticeItem item, QString id,
                                   QString title);

    QPointer<panel::AppPanelModel> m_panel;
};

} // namespace cadro::practice
