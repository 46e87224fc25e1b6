#pragma once

#include "CadroCore/common/ConnectionSet.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace cadro::shell {
class DesktopController;
}

namespace cadro::overlay {

// Base of the overlay's presenters: each is given the one desktop controller by its view,
// follows the signals of what it reads, and re-derives everything it shows on any of them
// (announced by `changed`). Taking another controller drops every connection to the old one.
//
// Main thread only.
class DesktopPresenter : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_MOC_INCLUDE("Cadro/shell/DesktopController.h")
    Q_PROPERTY(cadro::shell::DesktopController *desktop READ desktop WRITE setDesktop NOTIFY desktopChanged FINAL)

public:
    using QObject::QObject;

    shell::DesktopController *desktop() const { return m_desktop; }
    void setDesktop(shell::DesktopController *desktop);

signals:
    void desktopChanged();
    void changed();

protected:
    // Connects, through followed(), the signals of everything the presenter reads.
    virtual void follow(shell::DesktopController *desktop) = 0;
    // After a new controller was taken or the old one let go: by default, `changed`.
    virtual void desktopReplaced() { emit changed(); }
    ConnectionSet &followed() { return m_followed; }

private:
    QPointer<shell::DesktopController> m_desktop;
    ConnectionSet m_followed;
};

} // namespace cadro::overlay
