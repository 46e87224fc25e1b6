#include "Cadro/overlay/DesktopPresenter.h"

#include "Cadro/shell/DesktopController.h"

namespace cadro::overlay {

void DesktopPresenter::setDesktop(shell::DesktopController *desktop)
{
    if (desktop == m_desktop)
        return;
    m_followed.clear();
    m_desktop = desktop;
    if (desktop)
        follow(desktop);
    emit desktopChanged();
    desktopReplaced();
}

} // namespace cadro::overlay
