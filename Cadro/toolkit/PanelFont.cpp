/*
 * Chooses the panels' font and converts its size from pixels to points. panelFont() collects the
 * process's font choice and screen DPI and hands them to font(), which takes both as parameters.
 */
#include "Cadro/toolkit/PanelFont.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace cadro::toolkit::PanelFont {

namespace {

const QString interFamily = QStringLiteral("Inter");

// Debian's fonts-inter installs Inter where fontconfig finds it; registering the files
// ourselves covers a fontconfig cache that has not seen them yet.
void ensureInterRegistered()
{
    // The static's initialiser makes the family lookup and any registration happen only on the
    // first call.
    static const bool done = [] {
        if (QFontDatabase::families().contains(interFamily))
            return true;
        const QString dir = QStringLiteral("/usr/share/fonts/opentype/inter/");
        for (const char *file : {"Inter-Regular.otf", "Inter-Medium.otf", "Inter-SemiBold.otf",
                                 "Inter-Bold.otf", "Inter-Black.otf"})
            QFontDatabase::addApplicationFont(dir + QLatin1String(file));
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace

bool argumentsUseSystemFont(const QStringList &arguments)
{
    return !arguments.contains(QLatin1String(interArgument), Qt::CaseSensitive);
}

bool usesSystemFont()
{
    // The first call fixes the answer, so the application object must exist by then: without it
    // arguments() is empty, which selects the system font for good.
    static const bool system = argumentsUseSystemFont(QCoreApplication::arguments());
    return system;
}

double pointSizeForPixels(double pixels, double logicalDpi)
{
    // Avoids dividing by zero or getting a negative size. At 96 DPI, 13 pixels become 9.75 points.
    if (logicalDpi <= 0)
        logicalDpi = 96;
    return pixels * 72.0 / logicalDpi;
}

QFont font(double size, CadroWeight::Value weight, bool systemFont, double logicalDpi)
{
    QFont f;
    if (systemFont) {
        f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    } else {
        ensureInterRegistered();
        f = QFont(interFamily);
    }
    f.setPointSizeF(pointSizeForPixels(size, logicalDpi));
    f.setWeight(QFont::Weight(weight));
    return f;
}

QFont panelFont(double size, CadroWeight::Value weight)
{
    double dpi = 96;
    // Without a GUI application or a screen, the 96 above stands.
    if (QGuiApplication::instance() && QGuiApplication::primaryScreen())
        dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    return font(size, weight, usesSystemFont(), dpi);
}

} // namespace cadro::toolkit::PanelFont
