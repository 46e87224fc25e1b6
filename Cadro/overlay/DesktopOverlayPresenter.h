#pragma once

#include "Cadro/shell/DesktopState.h"
#include "Cadro/overlay/DesktopPresenter.h"
#include "CadroCore/live/LiveSignal.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace cadro::shell {
class DesktopController;
}

namespace cadro::overlay {

// What the overlay's root view shows, derived from the desktop controller on each read:
// which face (the bar, the bar above the main panel, the panel header above onboarding),
// whether the content sits in the middle of the window, the live dropdowns and the coach
// mark under the bar, the opacity preview, the colour scheme, and whether input is off
// while an update is required. Every property notifies through `changed` whenever one of
// its inputs may have changed.
class DesktopOverlayPresenter : public DesktopPresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Face face READ face NOTIFY changed FINAL)
    Q_PROPERTY(bool isCentred READ isCentred NOTIFY changed FINAL)
    Q_PROPERTY(bool showsDropdowns READ showsDropdowns NOTIFY changed FINAL)
    Q_PROPERTY(bool showsCoachMark READ showsCoachMark NOTIFY changed FINAL)
    // A shell BarHint value; meaningful while showsCoachMark.
    Q_PROPERTY(int coachHint READ coachHint NOTIFY changed FINAL)
    Q_PROPERTY(bool setupStarted READ setupStarted NOTIFY changed FINAL)
    Q_PROPERTY(bool inputBlocked READ inputBlocked NOTIFY changed FINAL)
    Q_PROPERTY(bool showsSampleCard READ showsSampleCard NOTIFY changed FINAL)
    Q_PROPERTY(bool showsPreviewRow READ showsPreviewRow NOTIFY changed FINAL)
    // Where the settings' opacity row stands, in the overlay's coordinates; empty when none.
    Q_PROPERTY(QRectF previewRowFrame READ previewRowFrame NOTIFY changed FINAL)
    Q_PROPERTY(bool dark READ dark NOTIFY changed FINAL)
    Q_PROPERTY(cadro::LiveSignal sampleSignal READ sampleSignal CONSTANT FINAL)

public:
    enum class Face { Bar, MainPanel, Onboarding };
    Q_ENUM(Face)

    using DesktopPresenter::DesktopPresenter;


    Face face() const;
    bool isCentred() const;
    bool showsDropdowns() const;
    bool showsCoachMark() const;
    int coachHint() const;
    bool setupStarted() const;
    bool inputBlocked() const;
    bool showsSampleCard() const;
    bool showsPreviewRow() const;
    QRectF previewRowFrame() const;
    bool dark() const;
    static LiveSignal sampleSignal();

    // The coach mark's "Got it": the hint goes away (nothing happens when there is none).
    Q_INVOKABLE void dismissCoachMark();

    // --- The rules, on their own ---------------------------------------------------------

    static Face faceFor(shell::DesktopMode mode, shell::PanelContent content);
    static bool isCentredFor(shell::DesktopMode mode, shell::PanelContent content, bool barCentred);

signals:

private:
    void follow(shell::DesktopController *desktop) override;
};

} // namespace cadro::overlay
