#pragma once

#include "Cadro/shell/DesktopState.h"
#include "Cadro/overlay/DesktopPresenter.h"
#include "CadroCore/live/LivePhase.h"
#include "CadroCore/onboarding/OnboardingStep.h"

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cadro::shell {
class DesktopController;
}

namespace cadro::overlay {

// What the floating bar shows between its wordmark and its menu, derived from the desktop
// controller on each read: the bar phase, which content fills the middle, the set-up
// progress of a signed-out user, and whether the coach mark's ring pulses around the bar.
// Its verbs are the bar's own buttons. Main thread only.
class BarPresenter : public DesktopPresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cadro::LivePhase::Kind barPhase READ barPhase NOTIFY barPhaseChanged FINAL)
    Q_PROPERTY(Content content READ content NOTIFY contentChanged FINAL)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged FINAL)
    Q_PROPERTY(QString percentText READ percentText NOTIFY percentTextChanged FINAL)
    Q_PROPERTY(bool pulseVisible READ pulseVisible NOTIFY pulseVisibleChanged FINAL)

public:
    // The middle of the bar: the idle row, the live row, or one of the signed-out prompts
    // (finished set-up: sign in; set-up under way: its progress; first visit: the pitch).
    enum class Content { Idle, Live, SignIn, FinishSetup, Welcome };
    Q_ENUM(Content)

    using DesktopPresenter::DesktopPresenter;

    LivePhase::Kind barPhase() const;
    Content content() const;
    double progress() const;
    QString percentText() const;
    bool pulseVisible() const;

    // "Continue" and "Get started": the onboarding panel opens where the user left it.
    Q_INVOKABLE void continueSetup();
    // "Sign in": the account step in sign-in mode.
    Q_INVOKABLE void signIn();
    // The live bar's "Open summary": the meeting's page, opened for reviewing the call;
    // the meetings list when the server gave the session no id.
    Q_INVOKABLE void openSummary(const QString &sessionID);

    // --- The rules, on their own ---------------------------------------------------------

    // A finished, failed or cancelled meeting stays on the bar until it is put away.
    static LivePhase::Kind barPhaseFor(LivePhase::Kind phase, bool dismissed);
    static Content contentFor(bool signedIn, bool onboardingFinished, onboarding::OnboardingStep step,
                              LivePhase::Kind barPhase);
    // The progress (0 to 1) as a whole percentage, halves away from zero, in the locale's
    // percent style.
    static QString percentTextFor(double progress, const QLocale &locale = QLocale());
    static bool pulseVisibleFor(std::optional<shell::BarHint> hint, shell::DesktopMode mode, bool barCentred);

signals:
    void barPhaseChanged();
    void contentChanged();
    void progressChanged();
    void percentTextChanged();
    void pulseVisibleChanged();

private:
    void follow(shell::DesktopController &desktop) override;
};

} // namespace cadro::overlay
