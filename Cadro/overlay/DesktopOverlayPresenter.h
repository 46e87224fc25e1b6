#pragma once

#include "Cadro/shell/DesktopState.h"
#include "Cadro/overlay/DesktopPresenter.h"
#include "CadroCore/live/LiveSignal.h"

#include <QObject>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cadro::shell {
class DesktopController;
}

namespace cadro::overlay {

// What the overlay's root view shows, derived from the desktop controller on each read:
// which face (the bar, the bar above the main panel, the panel header above onboarding),
// whether the content sits in the middle of the window, the live dropdowns and the coach
// mark under the bar with its words, the panel header's words and its close button, the
// opacity preview, the colour scheme, and whether input is off while an update is required.
class DesktopOverlayPresenter : public DesktopPresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Face face READ face NOTIFY faceChanged FINAL)
    Q_PROPERTY(bool isCentred READ isCentred NOTIFY isCentredChanged FINAL)
    Q_PROPERTY(bool showsDropdowns READ showsDropdowns NOTIFY showsDropdownsChanged FINAL)
    // While a meeting is live: its cards under the bar exist only then.
    Q_PROPERTY(bool meetingLive READ meetingLive NOTIFY meetingLiveChanged FINAL)
    Q_PROPERTY(bool showsCoachMark READ showsCoachMark NOTIFY showsCoachMarkChanged FINAL)
    // The coach mark's words for the current hint; empty while there is none.
    Q_PROPERTY(QString coachDetail READ coachDetail NOTIFY coachDetailChanged FINAL)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY headerTitleChanged FINAL)
    Q_PROPERTY(QString headerCloseToolTip READ headerCloseToolTip NOTIFY headerCloseToolTipChanged FINAL)
    Q_PROPERTY(bool inputBlocked READ inputBlocked NOTIFY inputBlockedChanged FINAL)
    Q_PROPERTY(bool showsSampleCard READ showsSampleCard NOTIFY showsSampleCardChanged FINAL)
    Q_PROPERTY(bool showsPreviewRow READ showsPreviewRow NOTIFY showsPreviewRowChanged FINAL)
    // Where the settings' opacity row stands, in the overlay's coordinates; empty when none.
    Q_PROPERTY(QRectF previewRowFrame READ previewRowFrame NOTIFY previewRowFrameChanged FINAL)
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged FINAL)
    Q_PROPERTY(cadro::LiveSignal sampleSignal READ sampleSignal CONSTANT FINAL)

public:
    enum class Face { Bar, MainPanel, Onboarding };
    Q_ENUM(Face)

    using DesktopPresenter::DesktopPresenter;

    Face face() const;
    bool isCentred() const;
    bool showsDropdowns() const;
    bool meetingLive() const;
    bool showsCoachMark() const;
    QString coachDetail() const;
    QString headerTitle() const;
    QString headerCloseToolTip() const;
    bool inputBlocked() const;
    bool showsSampleCard() const;
    bool showsPreviewRow() const;
    QRectF previewRowFrame() const;
    bool dark() const;
    static LiveSignal sampleSignal();

    // The coach mark's "Got it": the hint goes away (nothing happens when there is none).
    Q_INVOKABLE void dismissCoachMark();
    // The panel header's close button: a profile edit ends (back to Settings), set-up folds
    // into the bar.
    Q_INVOKABLE void closeHeader();

    // --- The rules, on their own ---------------------------------------------------------

    static Face faceFor(shell::DesktopMode mode, shell::PanelContent content);
    static bool isCentredFor(shell::DesktopMode mode, shell::PanelContent content, bool barCentred);
    // `setupStarted`: onboarding has left its first page, which decides the button the
    // finish-later words name (the signed-out bar's "Continue" or "Get started").
    static QString coachDetailFor(shell::BarHint hint, bool setupStarted);
    static QString headerTitleFor(shell::OnboardingPurpose purpose, bool onboardingFinished);
    static QString headerCloseToolTipFor(shell::OnboardingPurpose purpose);

signals:
    void faceChanged();
    void isCentredChanged();
    void showsDropdownsChanged();
    void meetingLiveChanged();
    void showsCoachMarkChanged();
    void coachDetailChanged();
    void headerTitleChanged();
    void headerCloseToolTipChanged();
    void inputBlockedChanged();
    void showsSampleCardChanged();
    void showsPreviewRowChanged();
    void previewRowFrameChanged();
    void darkChanged();

private:
    void follow(shell::DesktopController &desktop) override;
    shell::OnboardingPurpose purpose() const;
};

} // namespace cadro::overlay
