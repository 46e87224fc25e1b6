// How the X server's repeats of a held key are told from new presses: the key code and
// server time of each press and release, in the order the server sends them.
#include "Cadro/platform/HeldKeys.h"

#include <gtest/gtest.h>

#include <vector>

using cadro::platform::HeldKeys;

namespace {

struct Step {
    enum Kind { Press, Release, Forget } kind;
    quint32 keycode;
    quint32 time;
    bool startsHold; // for a press: a new press, not a repeat
};

} // namespace

TEST(HeldKeysTest, TellsRepeatsFromNewPresses)
{
    const struct {
        const char *what;
        std::vector<Step> steps;
    } cases[] = {
        {"presses alone while held (detectable auto-repeat)",
         {{Step::Press, 38, 100, true}, {Step::Press, 38, 600, false}, {Step::Press, 38, 633, false},
          {Step::Release, 38, 650, false}, {Step::Press, 38, 900, true}}},
        {"release and press pairs of one time",
         {{Step::Press, 38, 100, true}, {Step::Release, 38, 600, false}, {Step::Press, 38, 600, false},
          {Step::Release, 38, 633, false}, {Step::Press, 38, 633, false}, {Step::Release, 38, 640, false},
          {Step::Press, 38, 700, true}}},
        // "aa" typed fast: the second press comes a few milliseconds after the release.
        {"a key typed twice", {{Step::Press, 38, 100, true}, {Step::Release, 38, 104, false},
                               {Step::Press, 38, 108, true}, {Step::Release, 38, 112, false}}},
        {"other keys held at once",
         {{Step::Press, 50, 100, true}, {Step::Press, 38, 101, true}, {Step::Press, 38, 600, false},
          {Step::Press, 54, 601, true}, {Step::Press, 50, 602, false}}},
        {"a key forgotten while down",
         {{Step::Press, 38, 100, true}, {Step::Forget, 38, 0, false}, {Step::Press, 38, 600, true}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        HeldKeys held;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step &step = c.steps[i];
            switch (step.kind) {
            case Step::Press:
                EXPECT_EQ(held.pressed(step.keycode, step.time), step.startsHold) << "step " << i;
                break;
            case Step::Release:
                held.released(step.keycode, step.time);
                break;
            case Step::Forget:
                held.forget(step.keycode);
                break;
            }
        }
    }
}
