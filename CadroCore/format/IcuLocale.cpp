/*
 * Turns a QLocale's language, script and territory into an underscore-joined ICU locale id, with
 * the C locale answered first.
 */
#include "CadroCore/format/IcuLocale.h"

namespace cadro::format {

icu::Locale icuLocale(const QLocale &locale)
{
    if (locale.language() == QLocale::C)
        return icu::Locale("en_US_POSIX");
    QString id = QLocale::languageToCode(locale.language());
    // Qt's default script for this pair: Serbian in Serbia gives Cyrillic, so Latin gets written.
    const QLocale::Script usual = QLocale(locale.language(), locale.territory()).script();
    if (locale.script() != QLocale::AnyScript && locale.script() != usual)
        id += QLatin1Char('_') + QLocale::scriptToCode(locale.script());
    if (locale.territory() != QLocale::AnyTerritory)
        id += QLatin1Char('_') + QLocale::territoryToCode(locale.territory());
    return icu::Locale(id.toLatin1().constData());
}

} // namespace cadro::format
