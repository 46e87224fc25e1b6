#pragma once

#include "Cadro/toolkit/Presenter.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace cadro::live {

class LiveController;

// Base of the live views' presenters: each is given the live controller by its view and
// follows, through follow(), the signals of what it reads from the controller and its
// session. Each derived property notifies only when its value changes (see
// toolkit::Presenter). Main thread only.
class LivePresenter : public toolkit::Presenter {
    Q_OBJECT
    QML_ANONYMOUS
    Q_MOC_INCLUDE("Cadro/live/LiveController.h")
    Q_PROPERTY(cadro::live::LiveController *controller READ controller WRITE setController NOTIFY controllerChanged FINAL)

public:
    using Presenter::Presenter;

    LiveController *controller() const;
    void setController(LiveController *controller);

signals:
    void controllerChanged();

protected:
    // Tracks the signals of everything the presenter reads from `controller`.
    virtual void follow(LiveController &controller) = 0;

private:
    void followSource(QObject &source) final;
};

} // namespace cadro::live
