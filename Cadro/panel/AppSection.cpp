/*
 * Maps each panel section to its fixed tab title and to its symbol names. The outline table is the
 * base: the selected symbol is derived from it, so renaming an outline symbol renames the selected
 * one too. Titles can differ from the enumerators, as Sessions reads "Meetings" and Setups reads
 * "Templates".
 */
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
    // Reached only by a value outside the enumeration, which gets an empty title. With no default
    // case above, a compiler can warn when a new section has no title.
    return {};
}

QString appSectionOutlineIcon(AppSection section)
{
    switch (section) {
    case AppSection::Home: return QStringLiteral("house");
    case AppSection::Sessions: return QStringLiteral("clock.arrow.circlepath");
    case AppSection::Practice: return QStringLiteral("bubble.left.and.bubble.right");
    case AppSection::Setups: return QStringLiteral("slider.horizontal.3");
    case AppSection::Settings: return QStringLiteral("gearshape");
    }
    return {};
}

QString appSectionIcon(AppSection section)
{
    // The two sections whose symbol has no filled form keep the outline when selected.
    const QString outline = appSectionOutlineIcon(section);
    if (section == AppSection::Sessions || section == AppSection::Setups)
        return outline;
    // Home turns "house" into "house.fill"; a new section whose symbol has no such form must join
    // the test above.
    return outline + QStringLiteral(".fill");
}

} // namespace cadro::panel
