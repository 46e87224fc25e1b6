#pragma once

#include "Cadro/shell/DesktopState.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cadro::overlay {

// The words of the card under the bar. `hint` is a shell BarHint value; `setupStarted`
// says whether onboarding has left its first page, which decides the button the
// finish-later message names (the signed-out bar's "Continue" or "Get started").
class CoachMarkPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int hint READ hint WRITE setHint NOTIFY changed FINAL)
    Q_PROPERTY(bool setupStarted READ setupStarted WRITE setSetupStarted NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString detail READ detail NOTIFY changed FINAL)

public:
    using QObject::QObject;

    int hint() const { return int(m_hint); }
    void setHint(int hint);
    bool setupStarted() const { return m_setupStarted; }
    void setSetupStarted(bool started);

    static QString title() { return QStringLiteral("Your bar lives up here."); }
    QString detail() const { return detailFor(m_hint, m_setupStarted); }

    static QString detailFor(shell::BarHint hint, bool setupStarted);

signals:
    void changed();

private:
    shell::BarHint m_hint = shell::BarHint::Start;
    bool m_setupStarted = false;
};

} // namespace cadro::overlay
