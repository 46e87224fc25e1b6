// The words of the panel header and the coach mark, and what the header's close button
// does, as the overlay root's presenter gives them.
#include "Cadro/overlay/DesktopOverlayPresenter.h"
#include "tests/overlay/OverlayFixture.h"

using namespace cadro;
using namespace cadro::test;
using overlay::DesktopOverlayPresenter;
using shell::OnboardingPurpose;

namespace {

// The title of a set-up depends on whether it is finished ("Sign in to CADRO" once it is, "Setting
// up CADRO" before), while an edit keeps one title either way. The close tool tip takes the
// purpose alone.
TEST(PanelHeaderText, TitleAndCloseToolTipFollowThePurpose)
{
    struct Case {
        OnboardingPurpose purpose;
        bool finished;
        const char *title;
        const char *toolTip;
    };
    const Case cases[] = {
        {OnboardingPurpose::EditProfile, false, "Update your answers", "Close"},
        {OnboardingPurpose::EditProfile, true, "Update your answers", "Close"},
        {OnboardingPurpose::SetUp, true, "Sign in to CADRO", "Finish later"},
        {OnboardingPurpose::SetUp, false, "Setting up CADRO", "Finish later"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DesktopOverlayPresenter::headerTitleFor(c.purpose, c.finished), c.title);
        EXPECT_EQ(DesktopOverlayPresenter::headerCloseToolTipFor(c.purpose), c.toolTip);
    }
}

TEST(CoachMarkText, NamesTheButtonTheBarShows)
{
    const QString opening = "It opens at the top of your screen by default, but you can drag it anywhere. ";
    const QString toggle = " Ctrl+Shift+W shows or hides it.";
    // `setupStarted` changes the text only for the FinishLater hint, where it names Continue
    // instead of Get started; both Start rows expect the same words.
    const struct {
        BarHint hint;
        bool setupStarted;
        QString detail;
    } cases[] = {
        {BarHint::Start, false, opening + "Join your call and press Start; suggestions appear right under the bar." + toggle},
        {BarHint::Start, true, opening + "Join your call and press Start; suggestions appear right under the bar." + toggle},
        {BarHint::FinishLater, false, opening + "Press Get started to set up." + toggle},
        {BarHint::FinishLater, true, opening + "Press Continue to finish setting up." + toggle},
    };
    // The hint and the flag are streamed into the failure message, since the rows have no names to
    // tell them apart.
    for (const auto &c : cases)
        EXPECT_EQ(DesktopOverlayPresenter::coachDetailFor(c.hint, c.setupStarted), c.detail)
            << int(c.hint) << c.setupStarted;
}

class PanelHeaderTest : public OverlayTest {
public:
    // The presenter is a member and outlives this call, so it lets go of the controller before the
    // base fixture tears down.
    void TearDown() override
    {
        header.setDesktop(nullptr);
        OverlayTest::TearDown();
    }
    DesktopOverlayPresenter header;
};

// Closing an unfinished set-up must leave the bar centred at first; the hint comes only after the
// introduction has run on the manual clock.
TEST_F(PanelHeaderTest, ClosingSetUpFoldsIntoTheBarWithTheFinishLaterHint)
{
    build();
    restore(false);
    header.setDesktop(desktop.get());
    desktop->onboarding().setStep(Step::Role);
    desktop->showOnboarding(std::nullopt);
    EXPECT_EQ(header.headerTitle(), "Setting up CADRO");
    EXPECT_EQ(header.headerCloseToolTip(), "Finish later");

    header.closeHeader();
    EXPECT_EQ(desktop->mode(), DesktopMode::Bar);
    EXPECT_TRUE(desktop->barCentred());
    // The introduction: 0.65 s centred, then 0.7 s until the hint.
    while (!desktop->barHint() && clock->advanceToNextDeadline())
        settle();
    // The loop above ends at the first hint or when the clock reports no further deadline, so a
    // hint that never comes fails here instead of hanging the test.
    EXPECT_EQ(desktop->barHint(), BarHint::FinishLater);
    EXPECT_FALSE(desktop->barCentred());
}

// The same close button on an edit goes back to the main panel, not to the bar, and leaves no hint
// behind.
TEST_F(PanelHeaderTest, ClosingAProfileEditReturnsToSettings)
{
    build();
    restore(true);
    header.setDesktop(desktop.get());
    desktop->editProfile(std::nullopt);
    settle();
    ASSERT_EQ(desktop->onboardingPurpose(), OnboardingPurpose::EditProfile);
    EXPECT_EQ(header.headerTitle(), "Update your answers");
    EXPECT_EQ(header.headerCloseToolTip(), "Close");

    header.closeHeader();
    settle();
    // Ending the edit also puts the purpose back to SetUp, so the header's words no longer follow
    // the edit.
    EXPECT_EQ(desktop->onboardingPurpose(), OnboardingPurpose::SetUp);
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);
    EXPECT_EQ(desktop->panelContent(), PanelContent::App);
    EXPECT_EQ(desktop->appPanel().section(), Section::Settings);
    EXPECT_EQ(desktop->barHint(), std::nullopt);
}

} // namespace
