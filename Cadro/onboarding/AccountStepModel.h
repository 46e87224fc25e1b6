#pragma once

#include "Cadro/onboarding/AccountForm.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace cadro::onboarding {

// The account step's object, owned by the desktop controller for the life of the
// process: what every account form acts through, and the step's mode (create an account
// or sign in), which the bar, a link or the welcome page may set before the step shows.
// The step's page asks it for a fresh form each time it is built; the form shows the
// step's mode and its link changes it here.
class AccountStepModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the desktop controller")
    Q_PROPERTY(cadro::onboarding::AccountModes::Mode mode READ mode WRITE setMode NOTIFY modeChanged FINAL)

public:
    explicit AccountStepModel(AccountForm::Services services, QObject *parent = nullptr);

    AccountMode mode() const { return m_mode; }
    // Notifies only on a real change.
    void setMode(AccountMode mode);

    // A new, empty form owned by `page`, so it goes with the page; an action it started
    // runs on without it. The form follows the step's mode, and its mode link sets it.
    Q_INVOKABLE cadro::onboarding::AccountForm *makeForm(QObject *page);

signals:
    void modeChanged();

private:
    AccountForm::Services m_services;
    AccountMode m_mode = AccountMode::Create;
};

} // namespace cadro::onboarding
