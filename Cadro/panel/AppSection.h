#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace cadro::panel {

// The main panel's sections, in the order of their tabs. A section's number plus one is
// its Ctrl-number shortcut. The enumeration sits in a gadget so that QML can compare
// with its names (AppSection.Sessions).
struct AppSections {
    Q_GADGET

public:
    enum class Section : int { Home = 0, Sessions = 1, Practice = 2, Setups = 3, Settings = 4 };
    Q_ENUM(Section)
};

using AppSection = AppSections::Section;

inline const QList<AppSection> &allAppSections()
{
    static const QList<AppSection> all{AppSection::Home, AppSection::Sessions, AppSection::Practice,
                                       AppSection::Setups, AppSection::Settings};
    return all;
}

// The section of a stored number, or none outside 0 to 4.
inline std::optional<AppSection> appSectionFromRaw(qint64 raw)
{
    if (raw < 0 || raw > 4)
        return std::nullopt;
    return AppSection(int(raw));
}

QString appSectionTitle(AppSection section);
// The name of the section's symbol in the toolkit when it is selected.
QString appSectionIcon(AppSection section);
// The name of the section's symbol when it is not selected.
QString appSectionOutlineIcon(AppSection section);

} // namespace cadro::panel
