#pragma once

#include "Cadro/shell/DesktopState.h"
#include "Cadro/overlay/DesktopPresenter.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cadro::shell {
class DesktopController;
}

namespace cadro::overlay {

// The capsule above the onboarding panel: its title says what the panel is used for, its
// close button finishes a profile edit (back to Settings) or folds set-up into the bar.
// Notifies through `changed` whenever the purpose or the onboarding's end may have changed.
// Main thread only.
class PanelHeaderPresenter : public DesktopPresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString closeToolTip READ closeToolTip NOTIFY changed FINAL)

public:
    using DesktopPresenter::DesktopPresenter;


    QString title() const;
    QString closeToolTip() const;

    Q_INVOKABLE void close();

    static QString titleFor(shell::OnboardingPurpose purpose, bool onboardingFinished);
    static QString closeToolTipFor(shell::OnboardingPurpose purpose);

signals:

private:
    void follow(shell::DesktopController *desktop) override;
    shell::OnboardingPurpose purpose() const;

};

} // namespace cadro::overlay
