#include "Cadro/onboarding/AccountStep.h"

#include <QQmlEngine>

namespace cadro::onboarding {

AccountStep::AccountStep(AccountForm::Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
}

AccountForm *AccountStep::makeForm(QObject *page)
{
    auto *form = new AccountForm(m_services, page);
    // The page owns it, not the engine's collector.
    QQmlEngine::setObjectOwnership(form, QQmlEngine::CppOwnership);
    return form;
}

} // namespace cadro::onboarding
