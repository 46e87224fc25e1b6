#pragma once

#include "Cadro/toolkit/Presenter.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace cadro::shell {
class DesktopController;
}

namespace cadro::overlay {

// Base of the overlay's presenters: each is given the one desktop controller by its view
// and follows, through follow(), the signals of what it reads there. Each derived property
// notifies only when its value changes (see toolkit::Presenter). Main thread only.
class DesktopPresenter : public toolkit::Presenter {
    Q_OBJECT
    QML_ANONYMOUS
    Q_MOC_INCLUDE("Cadro/shell/DesktopController.h")
    Q_PROPERTY(cadro::shell::DesktopController *desktop READ desktop WRITE setDesktop NOTIFY desktopChanged FINAL)

public:
    using Presenter::Presenter;

    shell::DesktopController *desktop() const;
    void setDesktop(shell::DesktopController *desktop);

signals:
    void desktopChanged();

protected:
    // Tracks the signals of everything the presenter reads from `desktop`.
    virtual void follow(shell::DesktopController &desktop) = 0;

private:
    void followSource(QObject &source) final;
};

} // namespace cadro::overlay
