#pragma once

#include "Cadro/toolkit/MenuEntry.h"
#include "Cadro/toolkit/Presenter.h"
#include "CadroCore/practice/PracticeVoice.h"
#include "CadroCore/practice/PracticeVoiceCatalog.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cadro::panel {
class AppPanelModel;
}

namespace cadro::practice {

class PracticeController;

// One row of the voice picker: a voice, or (with an empty id) the standard voice.
struct VoicePickerRow {
    Q_GADGET
    QML_VALUE_TYPE(voicePickerRow)
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(cadro::PracticeVoice voice MEMBER voice FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString subtitle MEMBER subtitle FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
    Q_PROPERTY(bool isDefault MEMBER isDefault FINAL)

public:
    QString id;
    PracticeVoice voice;
    QString title;
    QString subtitle;
    bool selected = false;
    bool isDefault = false;

    bool operator==(const VoicePickerRow &) const = default;
};

// One titled list of the picker: its whole count and its first rows.
struct VoicePickerSection {
    Q_GADGET
    QML_VALUE_TYPE(voicePickerSection)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(int count MEMBER count FINAL)
    Q_PROPERTY(QList<cadro::practice::VoicePickerRow> rows MEMBER rows FINAL)

public:
    QString title;
    int count = 0;
    QList<VoicePickerRow> rows;

    bool operator==(const VoicePickerSection &) const = default;
};

// One row of the picker's list: a voice of a section, or (`filters`) the filter bar that
// heads all voices. A row with a `heading` leads its section: the section's title and whole
// count show above it (under the filter bar, for all voices).
struct VoicePickerLine {
    Q_GADGET
    QML_VALUE_TYPE(voicePickerLine)
    Q_PROPERTY(bool filters MEMBER filters FINAL)
    Q_PROPERTY(QString heading MEMBER heading FINAL)
    Q_PROPERTY(int count MEMBER count FINAL)
    Q_PROPERTY(cadro::practice::VoicePickerRow row MEMBER row FINAL)

public:
    bool filters = false;
    QString heading;
    int count = 0;
    VoicePickerRow row;

    bool operator==(const VoicePickerLine &) const = default;
};

// The buyer voice picker's object: from the practice controller's catalogue and chosen
// voice, and its own two filters, it derives the sections (quick presets, saved presets,
// all voices passing the filters), the standard row while there is no catalogue or no
// quick preset, and the filter menus. Choosing a row hands the voice to the controller
// (the default voice and the standard row clear the choice) and goes back one page.
// Main thread only; derived values notify only on change (toolkit::Presenter).
class VoicePickerModel : public toolkit::Presenter {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Cadro/practice/PracticeController.h")
    Q_MOC_INCLUDE("Cadro/panel/AppPanelModel.h")
    Q_PROPERTY(cadro::practice::PracticeController *practice READ practice WRITE setPractice NOTIFY practiceChanged FINAL)
    Q_PROPERTY(cadro::panel::AppPanelModel *panel READ panel WRITE setPanel NOTIFY panelChanged FINAL)
    Q_PROPERTY(QString gender READ gender WRITE setGender NOTIFY genderChanged FINAL)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged FINAL)
    Q_PROPERTY(QList<cadro::practice::VoicePickerSection> sections READ sections NOTIFY sectionsChanged FINAL)
    // The same sections split as the page lays them out: the presets, then (under the
    // filter bar, while showsFilters) all voices passing the filters.
    Q_PROPERTY(QList<cadro::practice::VoicePickerSection> presetSections READ presetSections NOTIFY presetSectionsChanged FINAL)
    Q_PROPERTY(cadro::practice::VoicePickerSection allVoices READ allVoices NOTIFY allVoicesChanged FINAL)
    // The same once more as the page's list shows them, one row after the other.
    Q_PROPERTY(QList<cadro::practice::VoicePickerLine> lines READ lines NOTIFY linesChanged FINAL)
    Q_PROPERTY(bool showsStandardRow READ showsStandardRow NOTIFY showsStandardRowChanged FINAL)
    Q_PROPERTY(cadro::practice::VoicePickerRow standardRow READ standardRow NOTIFY standardRowChanged FINAL)
    Q_PROPERTY(bool showsLoadStatus READ showsLoadStatus NOTIFY showsLoadStatusChanged FINAL)
    Q_PROPERTY(bool showsFilters READ showsFilters NOTIFY showsFiltersChanged FINAL)
    Q_PROPERTY(bool showsUnavailable READ showsUnavailable NOTIFY showsUnavailableChanged FINAL)
    Q_PROPERTY(QString genderLabel READ genderLabel NOTIFY genderLabelChanged FINAL)
    Q_PROPERTY(QString languageLabel READ languageLabel NOTIFY languageLabelChanged FINAL)
    Q_PROPERTY(QStringList genderOptions READ genderOptions NOTIFY genderOptionsChanged FINAL)
    Q_PROPERTY(QStringList languageOptions READ languageOptions NOTIFY languageOptionsChanged FINAL)
    Q_PROPERTY(QList<cadro::toolkit::MenuEntry> genderChoices READ genderChoices NOTIFY genderChoicesChanged FINAL)
    Q_PROPERTY(QList<cadro::toolkit::MenuEntry> languageChoices READ languageChoices NOTIFY languageChoicesChanged FINAL)

public:
    static inline const QString kAll = QStringLiteral("All");
    // A section draws at most this many rows, whatever its count.
    static constexpr int rowLimit = 150;

    explicit VoicePickerModel(QObject *parent = nullptr);

    PracticeController *practice() const;
    void setPractice(PracticeController *practice);
    panel::AppPanelModel *panel() const { return m_panel; }
    void setPanel(panel::AppPanelModel *panel);
    const QString &gender() const { return m_gender; }
    void setGender(const QString &gender);
    const QString &language() const { return m_language; }
    void setLanguage(const QString &language);

    QList<VoicePickerSection> sections() const;
    QList<VoicePickerSection> presetSections() const;
    VoicePickerSection allVoices() const;
    QList<VoicePickerLine> lines() const;
    bool showsStandardRow() const;
    VoicePickerRow standardRow() const;
    bool showsLoadStatus() const;
    bool showsFilters() const;
    bool showsUnavailable() const;
    QString genderLabel() const { return filterLabel(QStringLiteral("Gender"), m_gender); }
    QString languageLabel() const { return filterLabel(QStringLiteral("Language"), m_language); }
    // "All", then the catalogue's values as given.
    QStringList genderOptions() const;
    QStringList languageOptions() const;
    QList<toolkit::MenuEntry> genderChoices() const { return choicesFor(genderOptions(), m_gender); }
    QList<toolkit::MenuEntry> languageChoices() const { return choicesFor(languageOptions(), m_language); }
    static QList<toolkit::MenuEntry> choicesFor(const QStringList &options, const QString &current);

    // Chooses the row with this id (empty: the standard row) and goes back one page.
    Q_INVOKABLE void choose(const QString &rowID);
    // How a filter option reads in its menu: "All" as it is, a value capitalised.
    Q_INVOKABLE static QString optionLabel(const QString &option);

    // --- Rules -------------------------------------------------------------------------
    static bool passes(const PracticeVoice &voice, const QString &gender, const QString &language);
    static VoicePickerSection sectionFor(const QString &title, const QList<PracticeVoice> &voices,
                                         const std::optional<QString> &effectiveID,
                                         const std::optional<QString> &defaultID);
    // The sections of a loaded catalogue: the presets whole, all voices filtered.
    static QList<VoicePickerSection> sectionsFor(const PracticeVoiceCatalog &catalog, const QString &gender,
                                                 const QString &language, const std::optional<QString> &effectiveID,
                                                 const std::optional<QString> &defaultID);
    static QString filterLabel(const QString &title, const QString &value);
    // The list's rows: each preset section's rows, its first one heading it, then (with
    // `allVoices`) the filter bar heading all voices, then their rows.
    static QList<VoicePickerLine> linesFor(const QList<VoicePickerSection> &presets,
                                           const std::optional<VoicePickerSection> &allVoices);

signals:
    void practiceChanged();
    void panelChanged();
    void genderChanged();
    void languageChanged();
    void sectionsChanged();
    void presetSectionsChanged();
    void allVoicesChanged();
    void linesChanged();
    void showsStandardRowChanged();
    void standardRowChanged();
    void showsLoadStatusChanged();
    void showsFiltersChanged();
    void showsUnavailableChanged();
    void genderLabelChanged();
    void languageLabelChanged();
    void genderOptionsChanged();
    void languageOptionsChanged();
    void genderChoicesChanged();
    void languageChoicesChanged();

private:
    void followSource(QObject &source) override;
    std::optional<QString> effectiveID() const;
    std::optional<QString> defaultID() const;

    QPointer<panel::AppPanelModel> m_panel;
    QString m_gender = kAll;
    QString m_language = kAll;
};

} // namespace cadro::practice
