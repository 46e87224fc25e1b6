#include "Cadro/overlay/PanelHeaderPresenter.h"

#include "Cadro/onboarding/OnboardingModel.h"
#include "Cadro/shell/DesktopController.h"

namespace cadro::overlay {

using shell::DesktopController;
using shell::OnboardingPurpose;

void PanelHeaderPresenter::setDesktop(DesktopController *desktop)
{
    if (desktop == m_desktop)
        return;
    m_followed.clear();
    m_desktop = desktop;
    if (desktop) {
        const auto notify = [this] { emit changed(); };
        m_followed.follow(desktop, {&DesktopController::onboardingPurposeChanged}, this, notify);
        m_followed.follow(&desktop->onboarding(), {&onboarding::OnboardingModel::isFinishedChanged}, this, notify);
    }
    emit desktopChanged();
    emit changed();
}

OnboardingPurpose PanelHeaderPresenter::purpose() const
{
    return m_desktop ? m_desktop->onboardingPurpose() : OnboardingPurpose::SetUp;
}

QString PanelHeaderPresenter::title() const
{
    return titleFor(purpose(), m_desktop && m_desktop->onboarding().isFinished());
}

QString PanelHeaderPresenter::closeToolTip() const { return closeToolTipFor(purpose()); }

void PanelHeaderPresenter::close()
{
    if (!m_desktop)
        return;
    if (purpose() == OnboardingPurpose::EditProfile)
        m_desktop->endProfileEdit(true);
    else
        m_desktop->showBar();
}

QString PanelHeaderPresenter::titleFor(OnboardingPurpose purpose, bool onboardingFinished)
{
    if (purpose == OnboardingPurpose::EditProfile)
        return QStringLiteral("Update your answers");
    return onboardingFinished ? QStringLiteral("Sign in to CADRO") : QStringLiteral("Setting up CADRO");
}

QString PanelHeaderPresenter::closeToolTipFor(OnboardingPurpose purpose)
{
    return purpose == OnboardingPurpose::EditProfile ? QStringLiteral("Close") : QStringLiteral("Finish later");
}

} // namespace cadro::overlay
