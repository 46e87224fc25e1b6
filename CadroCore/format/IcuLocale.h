#pragma once

#include <QLocale>
#include <QString>

#include <unicode/locid.h>
#include <unicode/unistr.h>

// Private to the format library: the one place a QLocale becomes an ICU locale.
namespace cadro::format {

// The ICU locale of `locale`: language, script and territory. The script is written only
// when it is not the one the language uses by default in that territory ("sr_Latn_RS",
// but "en_GB"), since ICU falls back by dropping subtags from the end and "en_Latn_GB"
// would lose the British data. The C locale is ICU's en_US_POSIX.
icu::Locale icuLocale(const QLocale &locale);

// ICU's text as a QString: both are UTF-16.
inline QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace cadro::format
