#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The enumerations of the desktop controller's state, read by the overlay views, the
// status item and the settings page.
namespace cadro::shell {
Q_NAMESPACE
QML_NAMED_ELEMENT(Desktop)

// Which face of the overlay shows: the small bar, the large panel, or nothing.
enum class DesktopMode { Bar, Panel, Hidden };
Q_ENUM_NS(DesktopMode)

// What the large panel shows.
enum class PanelContent { Onboarding, App };
Q_ENUM_NS(PanelContent)

// Why onboarding is open: the first run, or reopened to edit the coaching answers.
enum class OnboardingPurpose { SetUp, EditProfile };
Q_ENUM_NS(OnboardingPurpose)

// The coach mark under the bar: after set-up by a signed-in user, or after set-up left
// before signing in.
enum class BarHint { Start, FinishLater };
Q_ENUM_NS(BarHint)

// The light or dark look of the overlay; stored as "dark" or "light".
enum class BarTheme { Dark, Light };
Q_ENUM_NS(BarTheme)

inline QString barThemeRawValue(BarTheme theme)
{
    return theme == BarTheme::Light ? QStringLiteral("light") : QStringLiteral("dark");
}

// Exactly "light" is light; anything else is dark.
inline BarTheme barThemeFromStored(const std::optional<QString> &stored)
{
    return stored == QStringLiteral("light") ? BarTheme::Light : BarTheme::Dark;
}

} // namespace cadro::shell
