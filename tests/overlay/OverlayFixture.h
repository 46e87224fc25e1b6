#pragma once

#include "tests/shell/DesktopFixture.h"

namespace cadro::test {

// The desktop fixture for the overlay's presenters: a move of the onboarding (opening the
// account step, a profile edit) leaves a settle wait on the manual clock, which is run
// out before the controller goes, so that no task outlives the test.
class OverlayTest : public DesktopTest {
public:
    void TearDown() override
    {
        if (desktop)
            settleOnboarding();
        DesktopTest::TearDown();
    }

    void settleOnboarding()
    {
        settle();
        while (desktop->onboarding().isTransitioning() && clock->advanceToNextDeadline())
            settle();
        settle();
    }
};

} // namespace cadro::test
