// What the overlay root shows for each state of the desktop controller.
#include "tests/shell/DesktopFixture.h"

#include "Cadro/overlay/DesktopOverlayPresenter.h"

#include <QSignalSpy>

using namespace cadro;
using namespace cadro::test;
using overlay::DesktopOverlayPresenter;
using Face = DesktopOverlayPresenter::Face;

namespace {

// Every test here starts with a built desktop and the presenter attached to it. The attachment
// ends before the base teardown, so the presenter does not hold on to a desktop that is being
// taken down.
class DesktopOverlayPresenterTest : public DesktopTest {
public:
    void SetUp() override
    {
        DesktopTest::SetUp();
        build();
        presenter.setDesktop(desktop.get());
    }
    void TearDown() override
    {
        presenter.setDesktop(nullptr);
        DesktopTest::TearDown();
    }

    DesktopOverlayPresenter presenter;
};

} // namespace

TEST_F(DesktopOverlayPresenterTest, FaceCentringDropdownsAndCoachMarkFollowTheController)
{
    struct Case {
        const char *name;
        DesktopMode mode;
        PanelContent content;
        bool barCentred;
        std::optional<BarHint> hint;
        Face face;
        bool centred;
        bool dropdowns;
        bool coachMark;
    };
    // Being centred follows the face as well as the flag: onboarding is centred without it, while
    // the hidden bar and the main panel ignore it. Dropdowns go with the Bar mode, and the coach
    // mark needs a hint besides.
    const Case cases[] = {
        {"bar", DesktopMode::Bar, PanelContent::App, false, std::nullopt, Face::Bar, false, true, false},
        {"bar centred, with a hint", DesktopMode::Bar, PanelContent::Onboarding, true, BarHint::FinishLater, Face::Bar,
         true, true, true},
        {"hidden keeps the bar face, nothing under it", DesktopMode::Hidden, PanelContent::App, true, BarHint::Start,
         Face::Bar, false, false, false},
        {"main panel: no hint, not centred", DesktopMode::Panel, PanelContent::App, true, BarHint::Start,
         Face::MainPanel, false, false, false},
        {"onboarding is centred", DesktopMode::Panel, PanelContent::Onboarding, false, std::nullopt, Face::Onboarding,
         true, false, false},
    };
    // One desktop goes through all the cases, so each sets all four inputs; one left out would
    // carry over from the case before.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        desktop->setMode(c.mode);
        desktop->setPanelContent(c.content);
        desktop->setBarCentred(c.barCentred);
        desktop->setBarHint(c.hint);
        EXPECT_EQ(presenter.face(), c.face);
        EXPECT_EQ(presenter.isCentred(), c.centred);
        EXPECT_EQ(presenter.showsDropdowns(), c.dropdowns);
        EXPECT_EQ(presenter.showsCoachMark(), c.coachMark);
        // The words follow the hint alone, even where the mark is not shown, as in the hidden
        // case. The flag is false because set-up is still on its first page.
        EXPECT_EQ(presenter.coachDetail(), c.hint ? DesktopOverlayPresenter::coachDetailFor(*c.hint, false) : QString());
    }
}

TEST_F(DesktopOverlayPresenterTest, OpacityPreviewShowsTheSampleCardOverTheMainPanelAndTheRowWhereverItsFrameIsKnown)
{
    const QRectF row(300, 200, 320, 40);
    struct Case {
        const char *name;
        DesktopMode mode;
        bool previews;
        std::optional<QRectF> frame;
        bool sampleCard;
        bool previewRow;
    };
    // The card and the row have separate conditions. Both need the preview, but the card also
    // needs the main panel and no frame, while the row needs a frame and no panel: the bar case
    // shows the row without the card.
    const Case cases[] = {
        {"not previewing", DesktopMode::Panel, false, row, false, false},
        {"main panel, no frame", DesktopMode::Panel, true, std::nullopt, true, false},
        {"main panel with the frame", DesktopMode::Panel, true, row, true, true},
        {"bar with the frame", DesktopMode::Bar, true, row, false, true},
    };
    desktop->setPanelContent(PanelContent::App);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        desktop->setMode(c.mode);
        desktop->setPreviewsSuggestionOpacity(c.previews);
        desktop->setOpacityRowFrame(c.frame);
        EXPECT_EQ(presenter.showsSampleCard(), c.sampleCard);
        EXPECT_EQ(presenter.showsPreviewRow(), c.previewRow);
        // The frame is passed on even when the row is not shown, as in the first case; without one
        // it is an empty rectangle.
        EXPECT_EQ(presenter.previewRowFrame(), c.frame.value_or(QRectF()));
    }

    // The sample is made by a static function, so its words do not depend on a meeting or on the
    // desktop's state.
    const LiveSignal sample = DesktopOverlayPresenter::sampleSignal();
    EXPECT_EQ(sample.id, "opacity-sample");
    EXPECT_EQ(sample.signalType, "suggestion");
    EXPECT_EQ(sample.suggestion, "Ask which channels they use");
    EXPECT_TRUE(sample.suggestedWording.isEmpty());
    EXPECT_EQ(sample.displayVariant, LiveSignal::DisplayVariant::Action);
    EXPECT_EQ(sample.context,
              "They mentioned chat and social: check which ones matter before you pitch integrations.");
    EXPECT_FALSE(sample.transcriptIndex);
    EXPECT_FALSE(sample.timing);
}

TEST_F(DesktopOverlayPresenterTest, ThemeSetupUpdateGateAndDismissal)
{
    EXPECT_TRUE(presenter.dark());
    desktop->setBarTheme(shell::BarTheme::Light);
    EXPECT_FALSE(presenter.dark());

    // Once set-up has left its first page, the finish-later words name "Continue".
    desktop->setBarHint(BarHint::FinishLater);
    EXPECT_EQ(presenter.coachDetail(), DesktopOverlayPresenter::coachDetailFor(BarHint::FinishLater, false));
    // The hint is not set again: the step alone has to change the words.
    desktop->onboarding().setStep(Step::Role);
    EXPECT_EQ(presenter.coachDetail(), DesktopOverlayPresenter::coachDetailFor(BarHint::FinishLater, true));

    EXPECT_FALSE(presenter.inputBlocked());
    requireUpdate();
    EXPECT_TRUE(presenter.inputBlocked());

    desktop->setBarHint(BarHint::Start);
    presenter.dismissCoachMark();
    // Dismissing clears the hint in the controller itself, so there is no separate dismissed state
    // to keep in step with it.
    EXPECT_EQ(desktop->barHint(), std::nullopt);
    // The spy starts after the first dismissal; a second one finds no hint and must send no
    // notice.
    QSignalSpy hint(desktop.get(), &shell::DesktopController::barHintChanged);
    presenter.dismissCoachMark();
    EXPECT_TRUE(hint.isEmpty());
}
