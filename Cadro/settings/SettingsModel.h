#pragma once

#include "Cadro/toolkit/Presenter.h"
#include "CadroCore/account/AccountAPI.h"
#include "CadroCore/common/LiveClock.h"
#include "CadroCore/onboarding/OnboardingAnswers.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace cadro {
class AuthService;
}

namespace cadro::toolkit {
class Alerts;
}

namespace cadro::shell {
class AppContext;
class DesktopController;
class UrlOpener;
} // namespace cadro::shell

namespace cadro::settings {

// What the settings page needs beside its AppContext. The desktop controller gives all of
// it (partsFor); tests give their own.
struct SettingsParts {
    // Measures the gaps between taps on the version row; must outlive the model.
    LiveClock *clock = nullptr;
    // The reset question and the deletion failure.
    std::shared_ptr<toolkit::Alerts> alerts;
    // Opens the terms and privacy pages.
    std::shared_ptr<shell::UrlOpener> opener;
    // The answers the onboarding flow holds on this machine, or none.
    std::function<std::optional<onboarding::OnboardingAnswers>()> localAnswers;
    // The desktop controller the page gave, if any: the appearance card binds to it.
    shell::DesktopController *desktop = nullptr;
    // The application's version and build; none when the build did not say.
    std::optional<QString> version;
    std::optional<QString> build;
    // The terms and privacy page addresses (build settings by default).
    QString termsAddress;
    QString privacyAddress;
};

// The settings page's one object: the account form, the coaching preferences, the
// personalization figures, the profile answers, the hidden developer unlock, the
// appearance card's bridge to the desktop controller, and the busy flags and message lines
// of every card. The page makes one when it is shown and drops it with itself, so a page
// shown afresh starts from the initial values and seeds again.
//
// Main thread only. Read-only properties notify only on a real change (the presenter base
// re-derives them after every input). Verbs return at once; their requests run in tasks
// that stop at the first resumption after the model went away, and a result that arrives
// after the user moved on is applied as each verb documents below (overlapping loads and
// coaching changes are not serialised: each applies its own outcome).
class SettingsModel : public toolkit::Presenter {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Cadro/shell/DesktopController.h")

    // The page's input: the desktop controller, the AppContext the model works through. Set
    // once; later values are ignored. Null until set (tests give their own AppContext to
    // the constructor and read null here): the appearance card shows only with a desktop.
    Q_PROPERTY(cadro::shell::DesktopController *desktop READ desktop WRITE setDesktop NOTIFY desktopChanged FINAL)

    // --- Account card ---
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged FINAL)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged FINAL)
    Q_PROPERTY(QString accountNote READ accountNote NOTIFY accountNoteChanged FINAL)
    Q_PROPERTY(QString accountError READ accountError NOTIFY accountErrorChanged FINAL)
    Q_PROPERTY(bool savingAccount READ savingAccount NOTIFY savingAccountChanged FINAL)
    Q_PROPERTY(bool hasAccountChanges READ hasAccountChanges NOTIFY hasAccountChangesChanged FINAL)
    Q_PROPERTY(bool hasUser READ hasUser NOTIFY hasUserChanged FINAL)
    Q_PROPERTY(bool emailConfirmed READ emailConfirmed NOTIFY emailConfirmedChanged FINAL)
    // A live meeting is connecting, live or ending: sign-out waits for it.
    Q_PROPERTY(bool liveInProgress READ liveInProgress NOTIFY liveInProgressChanged FINAL)

    // --- Coaching card ---
    Q_PROPERTY(bool learn READ learn NOTIFY learnChanged FINAL)
    Q_PROPERTY(QString frequency READ frequency NOTIFY frequencyChanged FINAL)
    Q_PROPERTY(QString coachingError READ coachingError NOTIFY coachingErrorChanged FINAL)
    Q_PROPERTY(bool resetting READ resetting NOTIFY resettingChanged FINAL)
    Q_PROPERTY(bool seeded READ seeded NOTIFY seededChanged FINAL)
    Q_PROPERTY(bool hasPersonalization READ hasPersonalization NOTIFY hasPersonalizationChanged FINAL)
    // The figures line, or "Loading…" until the first figures arrive.
    Q_PROPERTY(QString figuresText READ figuresText NOTIFY figuresTextChanged FINAL)
    // [{ id, title }] of the three frequencies, for the segments.
    Q_PROPERTY(QVariantList frequencyOptions READ frequencyOptions CONSTANT FINAL)

    // --- Profile card ---
    Q_PROPERTY(bool hasProfileAnswers READ hasProfileAnswers NOTIFY hasProfileAnswersChanged FINAL)
    Q_PROPERTY(QStringList profileLabels READ profileLabels CONSTANT FINAL)
    // The rows' values, empty without answers.
    Q_PROPERTY(QStringList profileValues READ profileValues NOTIFY profileValuesChanged FINAL)

    // --- Developer and About cards ---
    Q_PROPERTY(bool developerMode READ developerMode NOTIFY developerModeChanged FINAL)
    Q_PROPERTY(QString versionText READ versionText NOTIFY versionTextChanged FINAL)
    Q_PROPERTY(int versionClicks READ versionClicks NOTIFY versionClicksChanged FINAL)
    Q_PROPERTY(bool showUnlock READ showUnlock NOTIFY showUnlockChanged FINAL)
    // The password row is shown: revealed, and developer mode is not on.
    Q_PROPERTY(bool showsPasswordRow READ showsPasswordRow NOTIFY showsPasswordRowChanged FINAL)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged FINAL)
    Q_PROPERTY(bool unlocking READ unlocking NOTIFY unlockingChanged FINAL)
    Q_PROPERTY(QString unlockError READ unlockError NOTIFY unlockErrorChanged FINAL)
    Q_PROPERTY(bool canUnlock READ canUnlock NOTIFY canUnlockChanged FINAL)
    Q_PROPERTY(bool turningOff READ turningOff NOTIFY turningOffChanged FINAL)
    Q_PROPERTY(QString developerError READ developerError NOTIFY developerErrorChanged FINAL)

    // --- Appearance card (only with the desktop controller) ---
    Q_PROPERTY(QString opacityPercentText READ opacityPercentText NOTIFY opacityPercentTextChanged FINAL)
    Q_PROPERTY(bool templatesShortcut READ templatesShortcut NOTIFY templatesShortcutChanged FINAL)
    // The bar's theme as "dark" or "light", and [{ id, title }] of both.
    Q_PROPERTY(QString theme READ theme NOTIFY themeChanged FINAL)
    Q_PROPERTY(QVariantList themeOptions READ themeOptions CONSTANT FINAL)

public:
    explicit SettingsModel(QObject *parent = nullptr);
    // A model over `context` (an AppContext that is a QObject) with the given parts.
    SettingsModel(QObject &context, SettingsParts parts, QObject *parent = nullptr);
    ~SettingsModel() override;

    // Everything the desktop controller gives the page.
    static SettingsParts partsFor(shell::DesktopController &desktop);

    // --- Rules, as tables ---

    // "<version> (<build>)", an em dash for a part the build did not give.
    static QString versionTextFor(const std::optional<QString> &version, const std::optional<QString> &build);
    // Whether the form differs from the user: trimmed texts compared exactly.
    static bool formDiffers(const QString &name, const QString &email, const std::optional<User> &user);
    // The figures line of the coaching card.
    static QString figuresTextFor(const std::optional<Personalization> &figures);
    // round(opacity × 100), halves away from zero, as a whole percentage in `locale`.
    static QString percentTextFor(double opacity, const QLocale &locale = QLocale());
    // The tap count after a tap `gap` after the previous counted one (none: no tap yet).
    static int nextTapCount(int count, std::optional<LiveClock::Duration> gap);

    void setDesktop(shell::DesktopController *desktop);
    shell::DesktopController *desktop() const;

    QString name() const { return m_name; }
    void setName(const QString &name);
    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString accountNote() const { return m_accountNote.value_or(QString()); }
    QString accountError() const { return m_accountError.value_or(QString()); }
    bool savingAccount() const { return m_savingAccount; }
    bool hasAccountChanges() const;
    bool hasUser() const { return currentUser().has_value(); }
    bool emailConfirmed() const;
    bool liveInProgress() const;

    bool learn() const { return m_learn; }
    QString frequency() const { return m_frequency; }
    QString coachingError() const { return m_coachingError.value_or(QString()); }
    bool resetting() const { return m_resetting; }
    bool seeded() const { return m_seeded; }
    const std::optional<Personalization> &personalization() const { return m_personalization; }
    bool hasPersonalization() const { return m_personalization.has_value(); }
    QString figuresText() const { return figuresTextFor(m_personalization); }
    QVariantList frequencyOptions() const;

    // The answers the profile card shows: the signed-in profile's, else the local ones.
    std::optional<onboarding::OnboardingAnswers> answers() const;
    bool hasProfileAnswers() const { return answers().has_value(); }
    QStringList profileLabels() const;
    QStringList profileValues() const;

    bool developerMode() const;
    QString versionText() const { return versionTextFor(m_parts.version, m_parts.build); }
    int versionClicks() const { return m_versionClicks; }
    bool showUnlock() const { return m_showUnlock; }
    bool showsPasswordRow() const { return m_showUnlock && !developerMode(); }
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    bool unlocking() const { return m_unlocking; }
    QString unlockError() const { return m_unlockError.value_or(QString()); }
    bool canUnlock() const { return !m_password.isEmpty() && !m_unlocking; }
    bool turningOff() const { return m_turningOff; }
    QString developerError() const { return m_developerError.value_or(QString()); }

    QString opacityPercentText() const;
    bool templatesShortcut() const;
    QString theme() const;
    QVariantList themeOptions() const;

    // --- Verbs ---

    // Seeds the form once a user is signed in, then fetches the figures; a failed fetch
    // keeps what was shown.
    Q_INVOKABLE void load();
    // Save, from the button or Return in a field (which saves even with nothing changed).
    Q_INVOKABLE void saveAccount();
    // Collapses to the bar, then signs out (the shell refuses during a live meeting).
    Q_INVOKABLE void signOut();
    Q_INVOKABLE void resendConfirmation();
    // Optimistic: shown at once, put back when the request fails.
    Q_INVOKABLE void setLearn(bool value);
    Q_INVOKABLE void setFrequency(const QString &id);
    // Asks first; then resets the figures.
    Q_INVOKABLE void resetPersonalization();
    // Reopens the onboarding questions with the answers shown.
    Q_INVOKABLE void editProfile();
    // Asks twice through the shell, deletes, and collapses to the bar; a failure shows in
    // an alert.
    Q_INVOKABLE void deleteAccount();
    Q_INVOKABLE void handleVersionTap();
    Q_INVOKABLE void unlock();
    Q_INVOKABLE void turnOff();
    Q_INVOKABLE void openTerms();
    Q_INVOKABLE void openPrivacy();
    // The appearance card's bridge: a drag of the opacity slider began or ended; the
    // opacity row's frame in the overlay's coordinates; the row left the screen.
    Q_INVOKABLE void setOpacityEditing(bool editing);
    Q_INVOKABLE void reportOpacityRowFrame(const QRectF &frame);
    Q_INVOKABLE void opacityRowGone();
    Q_INVOKABLE void toggleTemplatesShortcut();
    Q_INVOKABLE void chooseTheme(const QString &id);

    // Each run of a verb's task, for tests that await it.
    QCoro::Task<> loadTask();
    QCoro::Task<> saveAccountTask();
    QCoro::Task<> resetPersonalizationTask();
    QCoro::Task<> deleteAccountTask();
    QCoro::Task<> unlockTask();
    QCoro::Task<> turnOffTask();

signals:
    void desktopChanged();
    void nameChanged();
    void emailChanged();
    void accountNoteChanged();
    void accountErrorChanged();
    void savingAccountChanged();
    void hasAccountChangesChanged();
    void hasUserChanged();
    void emailConfirmedChanged();
    void liveInProgressChanged();
    void learnChanged();
    void frequencyChanged();
    void coachingErrorChanged();
    void resettingChanged();
    void seededChanged();
    void hasPersonalizationChanged();
    void figuresTextChanged();
    void hasProfileAnswersChanged();
    void profileValuesChanged();
    void developerModeChanged();
    void versionTextChanged();
    void versionClicksChanged();
    void showUnlockChanged();
    void showsPasswordRowChanged();
    void passwordChanged();
    void unlockingChanged();
    void unlockErrorChanged();
    void canUnlockChanged();
    void turningOffChanged();
    void developerErrorChanged();
    void opacityPercentTextChanged();
    void templatesShortcutChanged();
    void themeChanged();
    // A verb's task ended (tests wait on it).
    void taskFinished();

protected:
    void followSource(QObject &source) override;

private:
    void attach(QObject &context, SettingsParts parts);
    std::optional<User> currentUser() const;
    AccountAPI account() const;
    QCoro::Task<> setLearnTask(bool value, bool old);
    QCoro::Task<> setFrequencyTask(QString id, QString old);
    void open(const QString &address);

    QPointer<QObject> m_contextObject;
    shell::AppContext *m_app = nullptr;
    SettingsParts m_parts;

    std::optional<Personalization> m_personalization;
    QString m_name;
    QString m_email;
    std::optional<QString> m_accountNote;
    std::optional<QString> m_accountError;
    bool m_savingAccount = false;
    bool m_learn = true;
    QString m_frequency = QStringLiteral("balanced");
    std::optional<QString> m_coachingError;
    bool m_resetting = false;
    bool m_seeded = false;

    int m_versionClicks = 0;
    std::optional<LiveClock::Duration> m_lastVersionClick;
    bool m_showUnlock = false;
    QString m_password;
    bool m_unlocking = false;
    std::optional<QString> m_unlockError;
    bool m_turningOff = false;
    std::optional<QString> m_developerError;
    // Bumped each time the developer card comes back: a turn-off of an earlier card writes
    // nothing into the new one.
    int m_developerCardRun = 0;
    bool m_lastDeveloperMode = false;
};

} // namespace cadro::settings
