#pragma once

#include <QString>

namespace cadro::practice {

// The live practice page's controls row while it does not ask to end: the mute button's
// title and whether it can be pressed, and the right button's title, which either cancels
// a practice still starting at once or asks whether to end it.
struct PracticeLiveControls {
    QString muteTitle;
    bool muteEnabled = false;
    QString endTitle;
    bool endCancels = false;

    bool operator==(const PracticeLiveControls &) const = default;
};

} // namespace cadro::practice
