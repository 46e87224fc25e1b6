/*
 * Gives the base presenter's generic source its LiveController type, for reading and for follow();
 * controllerChanged goes out only when setSource returns true.
 */
#include "Cadro/live/LivePresenter.h"

#include "Cadro/live/LiveController.h"

namespace cadro::live {

LiveController *LivePresenter::controller() const
{
    // Only setController() sets the source.
    return static_cast<LiveController *>(source());
}

void LivePresenter::setController(LiveController *controller)
{
    if (setSource(controller))
        emit controllerChanged();
}

void LivePresenter::followSource(QObject &source) { follow(static_cast<LiveController &>(source)); }

} // namespace cadro::live
