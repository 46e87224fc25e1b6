#include "Cadro/overlay/DesktopOverlayPresenter.h"

#include "Cadro/onboarding/OnboardingModel.h"
#include "Cadro/shell/DesktopController.h"
#include "CadroCore/api/AppConfigService.h"

namespace cadro::overlay {

using shell::DesktopMode;
using shell::PanelContent;

void DesktopOverlayPresenter::follow(shell::DesktopController *desktop)
{
    const auto notify = [this] { emit changed(); };
    using D = shell::DesktopController;
    followed().follow(desktop,
                      {&D::modeChanged, &D::panelContentChanged, &D::barCentredChanged, &D::barHintChanged,
                       &D::previewsSuggestionOpacityChanged, &D::opacityRowFrameChanged, &D::barThemeChanged},
                      this, notify);
    followed().follow(&desktop->appConfig(), {&AppConfigService::policyChanged}, this, notify);
    followed().follow(&desktop->onboarding(), {&onboarding::OnboardingModel::stepChanged}, this, notify);
}

DesktopOverlayPresenter::Face DesktopOverlayPresenter::faceFor(DesktopMode mode, PanelContent content)
{
    if (mode != DesktopMode::Panel)
        return Face::Bar;
    return content == PanelContent::App ? Face::MainPanel : Face::Onboarding;
}

bool DesktopOverlayPresenter::isCentredFor(DesktopMode mode, PanelContent content, bool barCentred)
{
    switch (mode) {
    case DesktopMode::Panel:
        return content == PanelContent::Onboarding;
    case DesktopMode::Bar:
        return barCentred;
    case DesktopMode::Hidden:
        return false;
    }
    return false;
}

DesktopOverlayPresenter::Face DesktopOverlayPresenter::face() const
{
    return desktop() ? faceFor(desktop()->mode(), desktop()->panelContent()) : Face::Bar;
}

bool DesktopOverlayPresenter::isCentred() const
{
    return desktop() && isCentredFor(desktop()->mode(), desktop()->panelContent(), desktop()->barCentred());
}

bool DesktopOverlayPresenter::showsDropdowns() const
{
    return desktop() && desktop()->mode() == DesktopMode::Bar;
}

bool DesktopOverlayPresenter::showsCoachMark() const
{
    return showsDropdowns() && desktop()->barHint().has_value();
}

int DesktopOverlayPresenter::coachHint() const
{
    const auto hint = desktop() ? desktop()->barHint() : std::nullopt;
    return int(hint.value_or(shell::BarHint::Start));
}

bool DesktopOverlayPresenter::setupStarted() const
{
    return desktop() && desktop()->onboarding().step() != onboarding::OnboardingStep::Welcome;
}

bool DesktopOverlayPresenter::inputBlocked() const
{
    return desktop() && desktop()->appConfig().isUpdateRequired();
}

bool DesktopOverlayPresenter::showsSampleCard() const
{
    return desktop() && desktop()->previewsSuggestionOpacity() && face() == Face::MainPanel;
}

bool DesktopOverlayPresenter::showsPreviewRow() const
{
    return desktop() && desktop()->previewsSuggestionOpacity() && desktop()->opacityRowFrame().has_value();
}

QRectF DesktopOverlayPresenter::previewRowFrame() const
{
    return desktop() ? desktop()->opacityRowFrame().value_or(QRectF()) : QRectF();
}

bool DesktopOverlayPresenter::dark() const
{
    return !desktop() || desktop()->barTheme() != shell::BarTheme::Light;
}

LiveSignal DesktopOverlayPresenter::sampleSignal()
{
    LiveSignal sample;
    sample.id = QStringLiteral("opacity-sample");
    sample.signalType = QStringLiteral("suggestion");
    sample.suggestion = QStringLiteral("Ask which channels they use");
    sample.displayVariant = LiveSignal::DisplayVariant::Action;
    sample.context =
        QStringLiteral("They mentioned chat and social: check which ones matter before you pitch integrations.");
    return sample;
}

void DesktopOverlayPresenter::dismissCoachMark()
{
    if (desktop())
        desktop()->setBarHint(std::nullopt);
}

} // namespace cadro::overlay
