// Over 600 lines on purpose: the page's one object, whose cards share one seeded form and busy flags; its rules already live as static functions and in ProfileAnswers.
#include "Cadro/settings/SettingsModel.h"

#include "Cadro/live/LiveController.h"
#include "Cadro/onboarding/OnboardingModel.h"
#include "Cadro/settings/ProfileAnswers.h"
#include "Cadro/shell/AppContext.h"
#include "Cadro/shell/DesktopController.h"
#include "Cadro/shell/UrlOpener.h"
#include "Cadro/toolkit/Alerts.h"
#include "CadroCore/account/AuthService.h"
#include "CadroCore/live/LiveSession.h"
#include "cadro/BuildConfig.h"

#include <QVariantMap>

#include <cmath>

namespace cadro::settings {
namespace {

const QString kMissingPart = QStringLiteral("\u2014");
constexpr auto kTapWindow = std::chrono::seconds(3);

// An empty build string becomes none rather than an empty text, so versionTextFor() puts the dash
// in its place: version "2.1" without a build number reads "2.1 (—)".
std::optional<QString> buildValue(const char *value)
{
    const QString text = QString::fromUtf8(value);
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// What the build says: the version, the build number and the two page addresses.
SettingsParts fromBuild()
{
    SettingsParts parts;
    parts.version = buildValue(build::appVersion);
    parts.build = buildValue(build::buildNumber);
    parts.termsAddress = QString::fromUtf8(CADRO_TERMS_URL);
    parts.privacyAddress = QString::fromUtf8(CADRO_PRIVACY_URL);
    return parts;
}

// Assigns and reports whether the value changed.
template <class T>
bool assign(T &slot, T value)
{
    // Comparing first lets the setters return before they emit, so a two-way binding that writes
    // the same text back ends there instead of looping.
    if (slot == value)
        return false;
    slot = std::move(value);
    return true;
}

} // namespace

SettingsModel::SettingsModel(QObject *parent) : Presenter(parent) {}

// Takes the parts as given instead of calling partsFor(), so a caller can leave pieces out. The
// methods below therefore check the desktop, alerts, clock, opener and localAnswers before using
// them.
SettingsModel::SettingsModel(QObject &context, SettingsParts parts, QObject *parent) : Presenter(parent)
{
    attach(context, std::move(parts));
}

SettingsModel::~SettingsModel() = default;

SettingsParts SettingsModel::partsFor(shell::DesktopController &desktop)
{
    SettingsParts parts = fromBuild();
    parts.clock = &desktop.clock();
    parts.alerts = desktop.alerts();
    parts.opener = std::make_shared<shell::DesktopUrlOpener>();
    // The function is stored in the parts and may be called long after this one returns, so it
    // holds a guarded pointer and answers none once the controller is gone.
    QPointer<shell::DesktopController> owner(&desktop);
    parts.localAnswers = [owner]() -> std::optional<onboarding::OnboardingAnswers> {
        if (!owner)
            return std::nullopt;
        const onboarding::OnboardingModel &model = owner->onboarding();
        // A flow still on its welcome step, or one without a role, counts as having no answers.
        // Otherwise the profile card would show rows made from defaults.
        if (model.step() == onboarding::OnboardingStep::Welcome || model.answers().role.isEmpty())
            return std::nullopt;
        return model.answers();
    };
    parts.desktop = &desktop;
    return parts;
}

void SettingsModel::setDesktop(shell::DesktopController *desktop)
{
    // The first desktop wins. A model built over its own context is refused here too, because that
    // context is already recorded.
    if (m_contextObject || !desktop)
        return;
    attach(*desktop, partsFor(*desktop));
}

void SettingsModel::attach(QObject &context, SettingsParts parts)
{
    // The context arrives as a QObject, and the AppContext side of the same object is found by a
    // run-time cast. A context that is not one leaves the model unattached, with m_app null, which
    // the methods below check for.
    auto *app = dynamic_cast<shell::AppContext *>(&context);
    if (!app || m_app)
        return;
    // Records the values shown so far (those of no context), so that setSource() below
    // announces every one the context changes: a view may have read them already.
    rederive();
    // followSource() reads m_app and m_parts.desktop, so both must be in place before setSource()
    // is called.
    m_app = app;
    m_contextObject = &context;
    m_parts = std::move(parts);
    emit desktopChanged();
    // Recorded before any state change is followed, so a context already in developer mode does
    // not count as having just turned it on.
    m_lastDeveloperMode = developerMode();
    setSource(&context);
}

void SettingsModel::followSource(QObject &)
{
    // The user, developer mode and live state are read from these objects on demand and not stored
    // here. Without tracking their signals, the properties derived from them would go stale.
    track(m_app->auth(), {&AuthService::stateChanged});
    track(m_app->live().session(), {&LiveSession::phaseChanged});
    // The developer card starts fresh each time developer mode comes on.
    onSignal(m_app->auth(), &AuthService::stateChanged, [this] {
        // stateChanged also fires for changes that have nothing to do with developer mode, so the
        // last value is kept and only a step from off to on starts a new card. Staying on, or
        // going off, leaves the run number alone.
        const bool on = developerMode();
        if (on && !m_lastDeveloperMode) {
            ++m_developerCardRun;
            m_turningOff = false;
            m_developerError.reset();
        }
        m_lastDeveloperMode = on;
    });
    if (shell::DesktopController *desktop = m_parts.desktop) {
        track(*desktop, {&shell::DesktopController::suggestionOpacityChanged,
                         &shell::DesktopController::barShortcutsChanged,
                         &shell::DesktopController::barThemeChanged});
        track(desktop->onboarding(), {&onboarding::OnboardingModel::stepChanged,
                                      &onboarding::OnboardingModel::answersChanged});
    }
}

shell::DesktopController *SettingsModel::desktop() const { return m_app ? m_parts.desktop : nullptr; }

// --- Rules -------------------------------------------------------------------------------

QString SettingsModel::versionTextFor(const std::optional<QString> &version, const std::optional<QString> &build)
{
    // The two-argument form of arg() fills both places in one pass, so a "%2" inside the version
    // text would stay as it is.
    return QStringLiteral("%1 (%2)").arg(version.value_or(kMissingPart), build.value_or(kMissingPart));
}

// Only the form's side is trimmed. With a stored name "Ann", typing " Ann " is no difference,
// while "ann" is one. Without a user there is nothing to save against, so the answer is false.
bool SettingsModel::formDiffers(const QString &name, const QString &email, const std::optional<User> &user)
{
    if (!user)
        return false;
    return name.trimmed() != user->name || email.trimmed() != user->email;
}

QString SettingsModel::figuresTextFor(const std::optional<Personalization> &figures)
{
    if (!figures)
        return QStringLiteral("Loading…");
    // The label is put in last, so no later arg() call can replace a place marker that happens to
    // be in its text.
    return QStringLiteral("%1 liked · %2 rejected · Confidence: %3")
        .arg(figures->likesCount)
        .arg(figures->rejectsCount)
        .arg(figures->confidenceLabel);
}

QString SettingsModel::percentTextFor(double opacity, const QLocale &locale)
{
    // std::round rounds halves away from zero.
    return onboarding::Money{QStringLiteral("EUR"), locale}.percent(qint64(std::round(opacity * 100)));
}

// With a count of 4, a gap of exactly 3 s gives 5, while a slightly longer gap starts again at 1.
// The late tap itself counts as the first of a new series.
int SettingsModel::nextTapCount(int count, std::optional<LiveClock::Duration> gap)
{
    // The window runs from the previous counted tap; exactly three seconds still counts.
    if (!gap || *gap > kTapWindow)
        return 1;
    return count + 1;
}

// --- Reading ---------------------------------------------------------------------------

std::optional<User> SettingsModel::currentUser() const
{
    return m_app ? m_app->auth().currentUser() : std::nullopt;
}

// Dereferences m_app without a check, so callers make sure of it first, either directly or by
// having found a current user, which implies it.
AccountAPI SettingsModel::account() const { return AccountAPI(m_app->auth().api()); }

bool SettingsModel::hasAccountChanges() const { return formDiffers(m_name, m_email, currentUser()); }

bool SettingsModel::emailConfirmed() const
{
    const std::optional<User> user = currentUser();
    return user && user->emailConfirmed;
}

bool SettingsModel::liveInProgress() const { return m_app && !m_app->live().session().phase().canStart(); }

namespace {

// [{ id, title }] for the toolkit's segments.
QVariantList segmentOptions(std::initializer_list<std::pair<const char *, const char *>> choices)
{
    QVariantList options;
    for (const auto &[id, title] : choices)
        options.append(QVariantMap{{QStringLiteral("id"), QString::fromLatin1(id)},
                                   {QStringLiteral("title"), QString::fromLatin1(title)}});
    return options;
}

} // namespace

QVariantList SettingsModel::frequencyOptions() const
{
    // These ids are what setFrequency() stores and sends to the profile, and "balanced" is also
    // the default in the header and in loadTask(). Changing an id changes the stored value, not
    // only the display.
    return segmentOptions({{"minimal", "Minimal"}, {"balanced", "Balanced"}, {"frequent", "Frequent"}});
}

QVariantList SettingsModel::themeOptions() const
{
    // One segment per theme, in the order the themes are declared.
    return segmentOptions({{"dark", "Dark"}, {"light", "Light"}});
}

QString SettingsModel::theme() const
{
    return m_parts.desktop ? shell::barThemeRawValue(m_parts.desktop->barTheme()) : QString();
}

void SettingsModel::chooseTheme(const QString &id)
{
    // The model keeps no theme of its own. The desktop controller holds it, and its
    // barThemeChanged signal, tracked in followSource(), brings the new value back to the page.
    if (m_parts.desktop)
        m_parts.desktop->setBarTheme(shell::barThemeFromStored(id));
}

std::optional<onboarding::OnboardingAnswers> SettingsModel::answers() const
{
    if (!m_app)
        return std::nullopt;
    // The two sources are never merged. A profile that yields any usable answers is shown alone,
    // and the local ones are asked only when there is no profile or profileAnswers() finds nothing
    // in it.
    if (const Profile *profile = m_app->auth().state().profile())
        if (auto answers = profileAnswers(profile->conversationProfile))
            return answers;
    return m_parts.localAnswers ? m_parts.localAnswers() : std::nullopt;
}

QStringList SettingsModel::profileLabels() const { return profileRowLabels(); }

QStringList SettingsModel::profileValues() const
{
    const auto shown = answers();
    return shown ? profileRowValues(*shown) : QStringList();
}

bool SettingsModel::developerMode() const { return m_app && m_app->auth().state().developerMode(); }

QString SettingsModel::opacityPercentText() const
{
    return m_parts.desktop ? percentTextFor(m_parts.desktop->suggestionOpacity()) : QString();
}

bool SettingsModel::templatesShortcut() const
{
    return m_parts.desktop && m_parts.desktop->barShortcuts().contains(panel::AppSection::Setups);
}

// --- Writable fields -----------------------------------------------------------------------

void SettingsModel::setName(const QString &name)
{
    // The signal covers the field itself, and rederive() then covers what is computed from it,
    // such as hasAccountChanges. The other two setters follow the same pattern.
    if (!assign(m_name, name))
        return;
    emit nameChanged();
    rederive();
}

void SettingsModel::setEmail(const QString &email)
{
    if (!assign(m_email, email))
        return;
    emit emailChanged();
    rederive();
}

void SettingsModel::setPassword(const QString &password)
{
    if (!assign(m_password, password))
        return;
    emit passwordChanged();
    rederive();
}

// --- Load ------------------------------------------------------------------------------

void SettingsModel::load() { loadTask(); }

// A QCoro task starts running when it is called and goes on after its returned object is dropped,
// so load() and the other verbs can ignore the result.
QCoro::Task<> SettingsModel::loadTask()
{
    if (!m_app)
        co_return;
    // Seeding happens once per model, so a later load() cannot overwrite what the user has typed.
    // Without a user the flag stays false, and the next load() tries again.
    if (!m_seeded) {
        if (const std::optional<User> user = currentUser()) {
            m_seeded = true;
            setName(user->name);
            setEmail(user->email);
            if (const Profile *profile = m_app->auth().state().profile()) {
                // A preference the profile does not state falls back to the same defaults as the
                // header: learning on, and "balanced".
                m_learn = profile->learn.value_or(true);
                m_frequency = profile->frequency.value_or(QStringLiteral("balanced"));
            }
            rederive();
        }
    }

    // The model can be destroyed while the task is suspended, and the task would then resume with
    // a dangling this. The guarded pointer is tested after each co_await, before any member is
    // touched.
    QPointer<SettingsModel> self(this);
    // Arguments and temporaries live outside the co_await expression (GCC 12 frees such
    // temporaries twice).
    const AccountAPI api = account();
    auto figures = co_await api.personalization();
    if (!self)
        co_return;
    // A failed fetch is silent: the figures shown stay.
    if (figures)
        m_personalization = *figures;
    rederive();
    emit taskFinished();
}

// --- Account -----------------------------------------------------------------------------

void SettingsModel::saveAccount() { saveAccountTask(); }

QCoro::Task<> SettingsModel::saveAccountTask()
{
    // A second save during a running one is dropped. This return and the two validation returns
    // below happen before anything is awaited, and they do not emit taskFinished.
    const std::optional<User> user = currentUser();
    if (!user || m_savingAccount)
        co_return;
    const QString name = m_name.trimmed();
    const QString email = m_email.trimmed();
    // Tested after trimming, so a name made only of spaces counts as empty.
    if (name.isEmpty()) {
        m_accountError = QStringLiteral("Enter your name.");
        rederive();
        co_return;
    }
    if (!email.contains(u'@')) {
        m_accountError = QStringLiteral("Enter a valid email address.");
        rederive();
        co_return;
    }
    // Worked out before the request, because restoreSession() below replaces the user it is
    // compared with, and the closing note still needs the result. A difference in letter case
    // alone does not count as a new address.
    const bool emailChanged = email.compare(user->email, Qt::CaseInsensitive) != 0;
    m_accountError.reset();
    m_accountNote.reset();
    m_savingAccount = true;
    rederive();

    QPointer<SettingsModel> self(this);
    shell::AppContext *app = m_app;
    const AccountAPI api = account();
    // None stands for an unchanged field. When nothing differs, both are none and the request is
    // still made, which is how Return in an unchanged form behaves.
    std::optional<QString> newName = name != user->name ? std::optional(name) : std::nullopt;
    std::optional<QString> newEmail = emailChanged ? std::optional(email) : std::nullopt;
    auto saved = co_await api.updateMe(std::move(newName), std::move(newEmail));
    if (!self)
        co_return;
    // A refused save leaves the typed name and address in the form, so the user can correct them
    // and try again.
    if (!saved) {
        m_accountError = saved.error().message();
        m_savingAccount = false;
        rederive();
        emit taskFinished();
        co_return;
    }
    // Re-reads the user, so the whole application sees the new name and address.
    co_await app->auth().restoreSession();
    if (!self)
        co_return;
    m_accountNote = emailChanged ? QStringLiteral("Confirmation sent to %1. Check your inbox.").arg(email)
                                 : QStringLiteral("Saved.");
    // The flag stays up through the session refresh as well, so another save cannot start while
    // the current user may still be the old one.
    m_savingAccount = false;
    rederive();
    emit taskFinished();
}

void SettingsModel::signOut()
{
    if (!m_app)
        return;
    m_app->showBar();
    m_app->signOut();
}

void SettingsModel::resendConfirmation()
{
    if (m_app)
        m_app->resendConfirmationEmail();
}

// --- Coaching ----------------------------------------------------------------------------

void SettingsModel::setLearn(bool value)
{
    if (!m_app)
        return;
    // The old value is read before it is overwritten, because the task needs it to undo the change
    // if the request fails. The new value is shown before the request starts.
    const bool old = m_learn;
    m_learn = value;
    m_coachingError.reset();
    rederive();
    setLearnTask(value, old);
}

QCoro::Task<> SettingsModel::setLearnTask(bool value, bool old)
{
    QPointer<SettingsModel> self(this);
    std::optional<bool> learn = value;
    // Only the second argument carries a value. setFrequencyTask() uses the third in the same way,
    // so each preference is sent without the other.
    auto updated = co_await m_app->auth().updateProfile(std::nullopt, learn, std::nullopt);
    if (!self)
        co_return;
    if (!updated) {
        m_learn = old;
        m_coachingError = updated.error().message();
        rederive();
    }
    emit taskFinished();
}

void SettingsModel::setFrequency(const QString &id)
{
    // Choosing the segment that is already selected sends nothing and leaves an earlier error line
    // in place.
    if (!m_app || id == m_frequency)
        return;
    const QString old = m_frequency;
    m_frequency = id;
    m_coachingError.reset();
    rederive();
    setFrequencyTask(id, old);
}

// Both texts are taken by value because a coroutine's reference parameters are not copied into its
// frame. The caller's strings are gone by the time the request answers, and the old one is still
// needed for the undo.
QCoro::Task<> SettingsModel::setFrequencyTask(QString id, QString old)
{
    QPointer<SettingsModel> self(this);
    std::optional<QString> frequency = id;
    auto updated = co_await m_app->auth().updateProfile(std::nullopt, std::nullopt, frequency);
    if (!self)
        co_return;
    if (!updated) {
        m_frequency = old;
        m_coachingError = updated.error().message();
        rederive();
    }
    emit taskFinished();
}

void SettingsModel::resetPersonalization() { resetPersonalizationTask(); }

QCoro::Task<> SettingsModel::resetPersonalizationTask()
{
    // The reset needs a confirmation, so without alerts to ask through it does nothing.
    if (!m_app || !m_parts.alerts || m_resetting)
        co_return;
    QPointer<SettingsModel> self(this);
    // The task's own share keeps the alerts object alive while the question is open, even if the
    // page and its parts go away meanwhile.
    std::shared_ptr<toolkit::Alerts> alerts = m_parts.alerts;
    toolkit::Alert question = toolkit::Alert::question(
        toolkit::Alert::Style::Critical, QStringLiteral("Reset personalization?"),
        QStringLiteral("CADRO forgets which suggestions you liked or rejected and starts learning again."),
        QStringLiteral("Reset"), QStringLiteral("Cancel"));
    const bool confirmed = co_await alerts->run(std::move(question));
    if (!self)
        co_return;
    if (!confirmed) {
        emit taskFinished();
        co_return;
    }
    // Raised only after the user confirmed, so the card does not look busy while the question is
    // open or after a cancel.
    m_resetting = true;
    m_coachingError.reset();
    rederive();

    const AccountAPI api = account();
    auto figures = co_await api.resetPersonalization();
    if (!self)
        co_return;
    // The reply brings the figures after the reset, so no further load is needed. On failure the
    // old figures stay beside the error line.
    if (figures)
        m_personalization = *figures;
    else
        m_coachingError = figures.error().message();
    m_resetting = false;
    rederive();
    emit taskFinished();
}

// --- Profile and deletion --------------------------------------------------------------------

void SettingsModel::editProfile()
{
    if (m_app)
        m_app->editProfile(answers());
}

void SettingsModel::deleteAccount() { deleteAccountTask(); }

QCoro::Task<> SettingsModel::deleteAccountTask()
{
    if (!m_app)
        co_return;
    QPointer<SettingsModel> self(this);
    // The shell and the alerts outlive the page; the flow may finish after it went away.
    QPointer<QObject> context = m_contextObject;
    shell::AppContext *app = m_app;
    std::shared_ptr<toolkit::Alerts> alerts = m_parts.alerts;

    const bool confirmed = co_await app->confirmAccountDeletion();
    // From here on the shell context decides whether the flow continues, not the model. If the
    // page closes after the user confirmed, the deletion still runs and its outcome is still
    // handled. The model is tested only before emitting its signal.
    if (!context || !confirmed) {
        if (self)
            emit taskFinished();
        co_return;
    }
    auto deleted = co_await app->auth().deleteAccount();
    if (!context)
        co_return;
    // The context was tested again just above because app is a plain pointer and the request may
    // have outlasted the shell.
    if (deleted)
        app->showBar();
    else if (alerts) {
        toolkit::Alert failure =
            toolkit::Alert::notice(QStringLiteral("Couldn't delete your account"), deleted.error().message());
        co_await alerts->run(std::move(failure));
    }
    if (self)
        emit taskFinished();
}

// --- About and developer mode -----------------------------------------------------------------

void SettingsModel::handleVersionTap()
{
    // Once the password row is revealed or developer mode is on, taps are no longer counted.
    if (developerMode() || m_showUnlock || !m_parts.clock)
        return;
    const LiveClock::Duration now = m_parts.clock->now();
    // None before the first tap, which nextTapCount() turns into a count of 1.
    const std::optional<LiveClock::Duration> gap =
        m_lastVersionClick ? std::optional(now - *m_lastVersionClick) : std::nullopt;
    m_versionClicks = nextTapCount(m_versionClicks, gap);
    m_lastVersionClick = now;
    // Ten taps, each at most three seconds after the one before, take the count from 1 to 10. It
    // then drops back to 0 and the row is revealed. A pause of four seconds after the ninth tap
    // makes the next one count as 1 instead.
    if (m_versionClicks >= 10) {
        m_versionClicks = 0;
        m_showUnlock = true;
    }
    rederive();
}

void SettingsModel::unlock() { unlockTask(); }

QCoro::Task<> SettingsModel::unlockTask()
{
    // The same conditions as canUnlock(), tested again because the verb can be called without the
    // button, plus the need for a context.
    if (!m_app || m_password.isEmpty() || m_unlocking)
        co_return;
    m_unlocking = true;
    m_unlockError.reset();
    rederive();

    QPointer<SettingsModel> self(this);
    // Sent exactly as typed: the service judges the password, spaces and all.
    std::optional<QString> password = m_password;
    auto answer = co_await m_app->auth().setDeveloperMode(true, std::move(password));
    if (!self)
        co_return;
    // There are three outcomes: the request failed, developer mode is on, or the request succeeded
    // but the mode stayed off. The error test must come first, because the answer has a value to
    // read only on success.
    if (!answer) {
        m_unlockError = answer.error().message();
    } else if (*answer) {
        // Cleared through the setter so that passwordChanged fires and the field on the page
        // empties too. The other two outcomes keep the typed password for another try.
        setPassword(QString());
        m_showUnlock = false;
    } else {
        m_unlockError = QStringLiteral("Developer mode stayed off.");
    }
    m_unlocking = false;
    rederive();
    emit taskFinished();
}

void SettingsModel::turnOff() { turnOffTask(); }

QCoro::Task<> SettingsModel::turnOffTask()
{
    if (!m_app)
        co_return;
    m_turningOff = true;
    m_developerError.reset();
    rederive();

    QPointer<SettingsModel> self(this);
    // Remembers which showing of the developer card this request belongs to. The number is
    // compared when the answer arrives.
    const int run = m_developerCardRun;
    std::optional<QString> noPassword;
    auto answer = co_await m_app->auth().setDeveloperMode(false, std::move(noPassword));
    if (!self)
        co_return;
    // If the request left in run 1 and developer mode went off and on again meanwhile, the number
    // is now 2. The new card was already reset by followSource(), so this late answer must not
    // write an error or clear a busy flag there.
    if (run == m_developerCardRun) {
        // The answer itself is not looked at: the account service stored it in the profile,
        // which removes the card when developer mode went off.
        if (!answer)
            m_developerError = answer.error().message();
        m_turningOff = false;
        rederive();
    }
    emit taskFinished();
}

void SettingsModel::openTerms() { open(m_parts.termsAddress); }

void SettingsModel::openPrivacy() { open(m_parts.privacyAddress); }

void SettingsModel::open(const QString &address)
{
    // An address that is not a whole URL opens nothing.
    const QUrl url(address, QUrl::StrictMode);
    // The scheme is tested separately because a bare relative path such as "terms" is a valid
    // QUrl, even in strict mode, yet names no page a browser could open.
    if (!url.isValid() || url.scheme().isEmpty() || !m_parts.opener)
        return;
    m_parts.opener->open(url);
}

// --- Appearance -----------------------------------------------------------------------------

void SettingsModel::setOpacityEditing(bool editing)
{
    if (m_parts.desktop)
        m_parts.desktop->setPreviewsSuggestionOpacity(editing);
}

void SettingsModel::reportOpacityRowFrame(const QRectF &frame)
{
    if (m_parts.desktop)
        m_parts.desktop->setOpacityRowFrame(frame);
}

void SettingsModel::opacityRowGone()
{
    // Read into a local once, since the row may go away in a model that has no desktop controller.
    shell::DesktopController *desktop = m_parts.desktop;
    if (!desktop)
        return;
    // An unfinished drag ends with the row, then the row's frame goes.
    if (desktop->previewsSuggestionOpacity())
        desktop->setPreviewsSuggestionOpacity(false);
    desktop->setOpacityRowFrame(std::nullopt);
}

void SettingsModel::toggleTemplatesShortcut()
{
    // The second argument is the state wanted, so it is the opposite of what is read now: a
    // shortcut missing from the bar passes true. The controller's barShortcutsChanged signal then
    // updates the property.
    if (m_parts.desktop)
        m_parts.desktop->toggleBarShortcut(panel::AppSection::Setups, !templatesShortcut());
}

} // namespace cadro::settings
