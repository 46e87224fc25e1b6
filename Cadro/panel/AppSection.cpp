#include "Cadro/panel/AppSection.h"

namespace cadro::panel {

QString appSectionTitle(AppSection section)
{
    switch (section) {
    case AppSection::Home: return QStringLiteral("Home");
    case AppSection::Sessions: return QStringLiteral("Meetings");
    case AppSection::Practice: return QStringLiteral("Practice");
    case AppSection::Setups: return QStringLiteral("Templates");
    case AppSection::Settings: return QStringLiteral("Settings");
    }
    return {};
}

QString appSectionIcon(AppSection section)
{
    switch (section) {
    case AppSection::Home: return QStringLiteral("house.fill");
    case AppSection::Sessions: return QStringLiteral("clock.arrow.circlepath");
    case AppSection::Practice: return QStringLiteral("bubble.left.and.bubble.right.fill");
    case AppSection::Setups: return QStringLiteral("slider.horizontal.3");
    case AppSection::Settings: return QStringLiteral("gearshape.fill");
    }
    return {};
}

} // namespace cadro::panel
