#pragma once

#include "Cadro/overlay/DesktopPresenter.h"
#include "Cadro/toolkit/MenuEntry.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cadro::live {
class LiveController;
}

namespace cadro::shell {
class DesktopController;
}

namespace cadro::overlay {

// What the idle bar's session setup controls show and do: the mode switch, the setup
// menu button and its menu (templates of the current mode, the language and tone
// submenus, the ways into the template editor). Everything is derived from the live
// controller on each read; the controls hold no state and load nothing.
//
// Main thread only.
class SetupPickerPresenter : public DesktopPresenter {
    Q_OBJECT
    QML_ELEMENT
    // The modes never change; the chosen one is `mode`, so that the switch animates a
    // change instead of rebuilding its buttons.
    Q_PROPERTY(QList<cadro::toolkit::MenuEntry> modes READ modes CONSTANT FINAL)
    Q_PROPERTY(QString mode READ mode NOTIFY modeChanged FINAL)
    Q_PROPERTY(bool hasCurrentSetup READ hasCurrentSetup NOTIFY hasCurrentSetupChanged FINAL)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY buttonTextChanged FINAL)
    Q_PROPERTY(QString buttonSymbol READ buttonSymbol NOTIFY buttonSymbolChanged FINAL)
    Q_PROPERTY(QString toolTip READ toolTip CONSTANT FINAL)
    Q_PROPERTY(QList<cadro::toolkit::MenuEntry> templates READ templates NOTIFY templatesChanged FINAL)
    Q_PROPERTY(bool noTemplateChecked READ noTemplateChecked NOTIFY noTemplateCheckedChanged FINAL)
    Q_PROPERTY(QString languageTitle READ languageTitle NOTIFY languageTitleChanged FINAL)
    Q_PROPERTY(QList<cadro::toolkit::MenuEntry> languages READ languages NOTIFY languagesChanged FINAL)
    Q_PROPERTY(QString toneTitle READ toneTitle NOTIFY toneTitleChanged FINAL)
    Q_PROPERTY(QList<cadro::toolkit::MenuEntry> tones READ tones NOTIFY tonesChanged FINAL)
    Q_PROPERTY(QString editText READ editText NOTIFY editTextChanged FINAL)

public:
    using DesktopPresenter::DesktopPresenter;

    // One entry per session mode (id and title), in their fixed order.
    static QList<toolkit::MenuEntry> modes();
    // The chosen mode's id.
    QString mode() const;
    bool hasCurrentSetup() const;
    // The current template's name, or "Add context".
    QString buttonText() const;
    // "chevron.down" with a current template, else "plus".
    QString buttonSymbol() const;
    static QString toolTip();
    // The current mode's templates, "Name · Used N×", the current one checked.
    QList<toolkit::MenuEntry> templates() const;
    bool noTemplateChecked() const { return !hasCurrentSetup(); }
    QString languageTitle() const;
    // "Auto-detect" (id "auto"), then the catalogue's languages.
    QList<toolkit::MenuEntry> languages() const;
    QString toneTitle() const;
    QList<toolkit::MenuEntry> tones() const;
    // "Edit “name”…" while there is a current template, else empty.
    QString editText() const;

    // Each choice sets the live controller and then writes its user-default key; the
    // template choice is stored by the live controller itself.
    Q_INVOKABLE void chooseMode(const QString &modeID);
    // An empty id chooses no template.
    Q_INVOKABLE void chooseTemplate(const QString &setupID);
    Q_INVOKABLE void chooseLanguage(const QString &languageID);
    Q_INVOKABLE void chooseTone(const QString &toneID);
    // Open the template editor on the current template, or on a new one of the current mode.
    Q_INVOKABLE void editTemplate();
    Q_INVOKABLE void newTemplate();

signals:
    void modeChanged();
    void hasCurrentSetupChanged();
    void buttonTextChanged();
    void buttonSymbolChanged();
    void templatesChanged();
    void noTemplateCheckedChanged();
    void languageTitleChanged();
    void languagesChanged();
    void toneTitleChanged();
    void tonesChanged();
    void editTextChanged();

private:
    void follow(shell::DesktopController &desktop) override;
    live::LiveController *live() const;
};

} // namespace cadro::overlay
