/*
 * Ties a presenter to its controller: setDesktop() hands it to the base as the source, and
 * followSource() passes that source, cast back, to the subclass's follow().
 */
#include "Cadro/overlay/DesktopPresenter.h"

#include "Cadro/shell/DesktopController.h"

namespace cadro::overlay {

shell::DesktopController *DesktopPresenter::desktop() const
{
    // Only setDesktop() sets the source.
    return static_cast<shell::DesktopController *>(source());
}

void DesktopPresenter::setDesktop(shell::DesktopController *desktop)
{
    if (setSource(desktop))
        emit desktopChanged();
}

void DesktopPresenter::followSource(QObject &source) { follow(static_cast<shell::DesktopController &>(source)); }

} // namespace cadro::overlay
