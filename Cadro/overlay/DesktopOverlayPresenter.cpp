/*
 * Computes the overlay's view state on demand: the getters read the desktop controller, and the
 * objects reached through it, each time and keep no copy. follow() names the signals after which
 * those answers may differ, while the static functions decide from their arguments alone. Without
 * a controller the getters that depend on it give a fixed fallback. The two actions write to the
 * controller, not to any state here.
 */
#include "Cadro/overlay/DesktopOverlayPresenter.h"

#include "Cadro/onboarding/OnboardingModel.h"
#include "Cadro/shell/DesktopController.h"
#include "Cadro/toolkit/KeyNames.h"
#include "Cadro/live/LiveController.h"
#include "CadroCore/api/AppConfigService.h"
#include "CadroCore/live/LiveSession.h"

namespace cadro::overlay {

using shell::BarHint;
using shell::DesktopMode;
using shell::OnboardingPurpose;
using shell::PanelContent;
using toolkit::KeyNames;

// Each getter's inputs need their change signals in these lists. A getter that starts reading
// something new needs its signal added too, or the view can keep showing the old value.
void DesktopOverlayPresenter::follow(shell::DesktopController &desktop)
{
    using D = shell::DesktopController;
    track(desktop, {&D::modeChanged, &D::panelContentChanged, &D::barCentredChanged, &D::barHintChanged,
                    &D::previewsSuggestionOpacityChanged, &D::opacityRowFrameChanged, &D::barThemeChanged,
                    &D::onboardingPurposeChanged});
    track(desktop.appConfig(), {&AppConfigService::policyChanged});
    track(desktop.live().session(), {&LiveSession::phaseChanged});
    track(desktop.onboarding(),
          {&onboarding::OnboardingModel::stepChanged, &onboarding::OnboardingModel::isFinishedChanged});
}

DesktopOverlayPresenter::Face DesktopOverlayPresenter::faceFor(DesktopMode mode, PanelContent content)
{
    // The mode is tested first, so leftover panel content has no effect outside Panel mode: Hidden
    // with App content still gives Bar.
    if (mode != DesktopMode::Panel)
        return Face::Bar;
    return content == PanelContent::App ? Face::MainPanel : Face::Onboarding;
}

// The bar's own centring counts only in Bar mode. In Panel mode the content decides, so App
// content is off centre even when barCentred is true.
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
    // Reached only by a value outside the three enumerators; the switch has no default, so
    // compilers can warn when a mode is added.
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

bool DesktopOverlayPresenter::meetingLive() const
{
    return desktop() && desktop()->live().session().phase().kind() == LivePhase::Kind::Live;
}

bool DesktopOverlayPresenter::showsCoachMark() const
{
    // showsDropdowns() is false without a controller, so the right-hand side never dereferences
    // null.
    return showsDropdowns() && desktop()->barHint().has_value();
}

QString DesktopOverlayPresenter::coachDetail() const
{
    const auto hint = desktop() ? desktop()->barHint() : std::nullopt;
    if (!hint)
        return {};
    // Any step other than Welcome counts as started, so going back to Welcome brings "Get started"
    // back.
    return coachDetailFor(*hint, desktop()->onboarding().step() != onboarding::OnboardingStep::Welcome);
}

OnboardingPurpose DesktopOverlayPresenter::purpose() const
{
    return desktop() ? desktop()->onboardingPurpose() : OnboardingPurpose::SetUp;
}

QString DesktopOverlayPresenter::headerTitle() const
{
    // Without a controller this passes SetUp and false, which gives "Setting up CADRO".
    return headerTitleFor(purpose(), desktop() && desktop()->onboarding().isFinished());
}

QString DesktopOverlayPresenter::headerCloseToolTip() const { return headerCloseToolTipFor(purpose()); }

bool DesktopOverlayPresenter::inputBlocked() const
{
    return desktop() && desktop()->appConfig().isUpdateRequired();
}

bool DesktopOverlayPresenter::showsSampleCard() const
{
    // The face check limits the card to Panel mode with App content; the preview row below depends
    // on a known row frame instead.
    return desktop() && desktop()->previewsSuggestionOpacity() && face() == Face::MainPanel;
}

bool DesktopOverlayPresenter::showsPreviewRow() const
{
    return desktop() && desktop()->previewsSuggestionOpacity() && desktop()->opacityRowFrame().has_value();
}

QRectF DesktopOverlayPresenter::previewRowFrame() const
{
    // An empty rectangle stands for both a missing controller and a missing frame.
    return desktop() ? desktop()->opacityRowFrame().value_or(QRectF()) : QRectF();
}

bool DesktopOverlayPresenter::dark() const
{
    // Dark is the default: only an explicit Light theme turns it off.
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

void DesktopOverlayPresenter::closeHeader()
{
    // purpose() answers SetUp without a controller, so lacking this return the else branch would
    // call showBar() on null.
    if (!desktop())
        return;
    if (purpose() == OnboardingPurpose::EditProfile)
        desktop()->endProfileEdit(true);
    else
        desktop()->showBar();
}

QString DesktopOverlayPresenter::coachDetailFor(BarHint hint, bool setupStarted)
{
    const QString toggle = KeyNames::modifier() + QLatin1Char('+') + KeyNames::shift() + QStringLiteral("+W");
    const QString opening =
        QStringLiteral("It opens at the top of your screen by default, but you can drag it anywhere. ");
    // Only Start is tested; any other hint gets the finish-later words.
    if (hint == BarHint::Start)
        return opening + QStringLiteral("Join your call and press Start; suggestions appear right under the bar. ")
               + toggle + QStringLiteral(" shows or hides it.");
    return opening + QStringLiteral("Press ")
           + (setupStarted ? QStringLiteral("Continue to finish setting up") : QStringLiteral("Get started to set up"))
           + QStringLiteral(". ") + toggle + QStringLiteral(" shows or hides it.");
}

QString DesktopOverlayPresenter::headerTitleFor(OnboardingPurpose purpose, bool onboardingFinished)
{
    // An edit keeps its title whether or not onboarding is finished; the flag matters only for
    // other purposes.
    if (purpose == OnboardingPurpose::EditProfile)
        return QStringLiteral("Update your answers");
    return onboardingFinished ? QStringLiteral("Sign in to CADRO") : QStringLiteral("Setting up CADRO");
}

QString DesktopOverlayPresenter::headerCloseToolTipFor(OnboardingPurpose purpose)
{
    return purpose == OnboardingPurpose::EditProfile ? QStringLiteral("Close") : QStringLiteral("Finish later");
}

} // namespace cadro::overlay
