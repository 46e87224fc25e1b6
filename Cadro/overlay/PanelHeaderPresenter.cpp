/*
 * Derives the header's title and close tooltip from the controller's onboarding purpose and
 * finished state, and picks the close action by the same purpose. The getters cache nothing: they
 * ask the controller on each call and pass the answer to a static rule.
 */
#include "Cadro/overlay/PanelHeaderPresenter.h"

#include "Cadro/onboarding/OnboardingModel.h"
#include "Cadro/shell/DesktopController.h"

namespace cadro::overlay {

using shell::DesktopController;
using shell::OnboardingPurpose;

void PanelHeaderPresenter::follow(shell::DesktopController *desktop)
{
    const auto notify = [this] { emit changed(); };
    followed().follow(desktop, {&DesktopController::onboardingPurposeChanged}, this, notify);
    followed().follow(&desktop->onboarding(), {&onboarding::OnboardingModel::isFinishedChanged}, this, notify);
}

OnboardingPurpose PanelHeaderPresenter::purpose() const
{
    // The fallback makes a header without a controller read "Setting up CADRO" and "Finish later".
    return desktop() ? desktop()->onboardingPurpose() : OnboardingPurpose::SetUp;
}

QString PanelHeaderPresenter::title() const
{
    return titleFor(purpose(), desktop() && desktop()->onboarding().isFinished());
}

QString PanelHeaderPresenter::closeToolTip() const { return closeToolTipFor(purpose()); }

void PanelHeaderPresenter::close()
{
    // Must come before the purpose test, since the SetUp fallback would lead to showBar() on null.
    if (!desktop())
        return;
    if (purpose() == OnboardingPurpose::EditProfile)
        desktop()->endProfileEdit(true);
    else
        desktop()->showBar();
}

QString PanelHeaderPresenter::titleFor(OnboardingPurpose purpose, bool onboardingFinished)
{
    // Tested first, so a finished onboarding still shows the edit title during an edit.
    if (purpose == OnboardingPurpose::EditProfile)
        return QStringLiteral("Update your answers");
    return onboardingFinished ? QStringLiteral("Sign in to CADRO") : QStringLiteral("Setting up CADRO");
}

QString PanelHeaderPresenter::closeToolTipFor(OnboardingPurpose purpose)
{
    return purpose == OnboardingPurpose::EditProfile ? QStringLiteral("Close") : QStringLiteral("Finish later");
}

} // namespace cadro::overlay
