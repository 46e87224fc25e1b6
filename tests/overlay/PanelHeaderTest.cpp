#include "Cadro/overlay/CoachMarkPresenter.h"
#include "Cadro/overlay/PanelHeaderPresenter.h"
#include "tests/overlay/OverlayFixture.h"

#include <QSignalSpy>

using namespace cadro;
using namespace cadro::test;
using overlay::CoachMarkPresenter;
using overlay::PanelHeaderPresenter;
using shell::OnboardingPurpose;

namespace {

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
        EXPECT_EQ(PanelHeaderPresenter::titleFor(c.purpose, c.finished), c.title);
        EXPECT_EQ(PanelHeaderPresenter::closeToolTipFor(c.purpose), c.toolTip);
    }
}

TEST(CoachMarkText, NamesTheButtonTheBarShows)
{
    const QString opening = "It opens at the top of your screen by default, but you can drag it anywhere. ";
    const QString toggle = " Ctrl+Shift+W shows or hides it.";
    EXPECT_EQ(CoachMarkPresenter::detailFor(BarHint::Start, false),
              opening + "Join your call and press Start; suggestions appear right under the bar." + toggle);
    EXPECT_EQ(CoachMarkPresenter::detailFor(BarHint::Start, true), CoachMarkPresenter::detailFor(BarHint::Start, false));
    EXPECT_EQ(CoachMarkPresenter::detailFor(BarHint::FinishLater, false), opening + "Press Get started to set up." + toggle);
    EXPECT_EQ(CoachMarkPresenter::detailFor(BarHint::FinishLater, true),
              opening + "Press Continue to finish setting up." + toggle);

    CoachMarkPresenter mark;
    QSignalSpy changed(&mark, &CoachMarkPresenter::changed);
    mark.setHint(int(BarHint::FinishLater));
    mark.setSetupStarted(true);
    mark.setSetupStarted(true);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(mark.detail(), CoachMarkPresenter::detailFor(BarHint::FinishLater, true));
    mark.setHint(99);
    EXPECT_EQ(mark.detail(), CoachMarkPresenter::detailFor(BarHint::Start, true)) << "an unknown hint";
}

class PanelHeaderTest : public OverlayTest {
public:
    void TearDown() override
    {
        header.setDesktop(nullptr);
        OverlayTest::TearDown();
    }
    PanelHeaderPresenter header;
};

TEST_F(PanelHeaderTest, ClosingSetUpFoldsIntoTheBarWithTheFinishLaterHint)
{
    build();
    restore(false);
    header.setDesktop(desktop.get());
    desktop->onboarding().setStep(Step::Role);
    desktop->showOnboarding(std::nullopt);
    EXPECT_EQ(header.title(), "Setting up CADRO");
    EXPECT_EQ(header.closeToolTip(), "Finish later");

    header.close();
    EXPECT_EQ(desktop->mode(), DesktopMode::Bar);
    EXPECT_TRUE(desktop->barCentred());
    // The introduction: 0.65 s centred, then 0.7 s until the hint.
    while (!desktop->barHint() && clock->advanceToNextDeadline())
        settle();
    EXPECT_EQ(desktop->barHint(), BarHint::FinishLater);
    EXPECT_FALSE(desktop->barCentred());
}

TEST_F(PanelHeaderTest, ClosingAProfileEditReturnsToSettings)
{
    build();
    restore(true);
    header.setDesktop(desktop.get());
    QSignalSpy changed(&header, &PanelHeaderPresenter::changed);
    desktop->editProfile(std::nullopt);
    settle();
    ASSERT_EQ(desktop->onboardingPurpose(), OnboardingPurpose::EditProfile);
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(header.title(), "Update your answers");
    EXPECT_EQ(header.closeToolTip(), "Close");

    header.close();
    settle();
    EXPECT_EQ(desktop->onboardingPurpose(), OnboardingPurpose::SetUp);
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);
    EXPECT_EQ(desktop->panelContent(), PanelContent::App);
    EXPECT_EQ(desktop->appPanel().section(), Section::Settings);
    EXPECT_EQ(desktop->barHint(), std::nullopt);
}

} // namespace
