/*
 * Keeps one mode for the step and ties every form it makes to it in both directions, so a change
 * on either side reaches the other.
 */
#include "Cadro/onboarding/AccountStepModel.h"

#include <QQmlEngine>

namespace cadro::onboarding {

AccountStepModel::AccountStepModel(AccountForm::Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
}

void AccountStepModel::setMode(AccountMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit modeChanged();
}

AccountForm *AccountStepModel::makeForm(QObject *page)
{
    auto *form = new AccountForm(m_services, page);
    form->setMode(m_mode);
    // The form is the connection's context, so the connection ends with the form and the lambda
    // can't run on a deleted one.
    connect(this, &AccountStepModel::modeChanged, form, [this, form] { form->setMode(m_mode); });
    connect(form, &AccountForm::modeRequested, this, &AccountStepModel::setMode);
    // The page owns it, not the engine's collector.
    QQmlEngine::setObjectOwnership(form, QQmlEngine::CppOwnership);
    return form;
}

} // namespace cadro::onboarding
