#pragma once

#include "Cadro/shell/DesktopState.h"
#include "CadroCore/common/ConnectionSet.h"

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
class PanelHeaderPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Cadro/shell/DesktopController.h")
    Q_PROPERTY(cadro::shell::DesktopController *desktop READ desktop WRITE setDesktop NOTIFY desktopChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString closeToolTip READ closeToolTip NOTIFY changed FINAL)

public:
    using QObject::QObject;

    shell::DesktopController *desktop() const { return m_desktop; }
    void setDesktop(shell::DesktopController *desktop);

    QString title() const;
    QString closeToolTip() const;

    Q_INVOKABLE void close();

    static QString titleFor(shell::OnboardingPurpose purpose, bool onboardingFinished);
    static QString closeToolTipFor(shell::OnboardingPurpose purpose);

signals:
    void desktopChanged();
    void changed();

private:
    shell::OnboardingPurpose purpose() const;

    QPointer<shell::DesktopController> m_desktop;
    ConnectionSet m_followed;
};

} // namespace cadro::overlay
