#pragma once

#include "Cadro/onboarding/AccountForm.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace cadro::onboarding {

// The account step's link to the shell, owned by the desktop controller for the life of
// the process: what every account form acts through. The step's page asks it for a fresh
// form each time it is built.
class AccountStep : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the desktop controller")

public:
    explicit AccountStep(AccountForm::Services services, QObject *parent = nullptr);

    // A new, empty form owned by `page`, so it goes with the page; an action it started
    // runs on without it.
    Q_INVOKABLE cadro::onboarding::AccountForm *makeForm(QObject *page);

private:
    AccountForm::Services m_services;
};

} // namespace cadro::onboarding
