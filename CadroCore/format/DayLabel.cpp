#include "CadroCore/format/DayLabel.h"

#include "CadroCore/format/IcuLocale.h"

#include <unicode/dtptngen.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace cadro::format {
namespace {

// ICU knows the zones of the tz database by name; a zone Qt only knows by its offset
// ("UTC+05:30") becomes a fixed offset, taken at the instant shown.
std::unique_ptr<icu::TimeZone> icuZone(const QTimeZone &zone, const QDateTime &at)
{
    const QByteArray id = zone.id();
    std::unique_ptr<icu::TimeZone> named(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id.constData())));
    if (named && *named != icu::TimeZone::getUnknown())
        return named;
    return std::make_unique<icu::SimpleTimeZone>(zone.offsetFromUtc(at) * 1000, icu::UnicodeString::fromUTF8(id.constData()));
}

// The locale's own pattern for the fields of the skeleton, in the locale's calendar.
QString formatted(const QDateTime &instant, const char *skeleton, const QTimeZone &zone, const QLocale &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icu = icuLocale(locale);
    std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(icu, status));
    if (U_FAILURE(status))
        return QLocale(locale).toString(instant.toTimeZone(zone).date(), QLocale::LongFormat);
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton), status);
    icu::SimpleDateFormat format(pattern, icu, status);
    if (U_FAILURE(status))
        return QLocale(locale).toString(instant.toTimeZone(zone).date(), QLocale::LongFormat);
    format.adoptTimeZone(icuZone(zone, instant).release());
    icu::UnicodeString text;
    format.format(UDate(instant.toMSecsSinceEpoch()), text);
    return fromIcu(text);
}

} // namespace

QString dayLabel(const std::optional<QDateTime> &instant, bool wide, const QDateTime &now, const QTimeZone &zone,
                 const QLocale &locale)
{
    if (!instant || !instant->isValid())
        return QStringLiteral("Earlier");
    const QDate day = instant->toTimeZone(zone).date();
    const QDate today = now.toTimeZone(zone).date();
    if (day == today)
        return QStringLiteral("Today");
    if (day == today.addDays(-1))
        return QStringLiteral("Yesterday");
    return formatted(*instant, wide ? "EEEEdMMMM" : "dMMM", zone, locale);
}

QString shortTime(const QDateTime &instant, const QTimeZone &zone, const QLocale &locale)
{
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, icuLocale(locale)));
    if (!format)
        return QLocale(locale).toString(instant.toTimeZone(zone).time(), QLocale::ShortFormat);
    format->adoptTimeZone(icuZone(zone, instant).release());
    icu::UnicodeString text;
    format->format(UDate(instant.toMSecsSinceEpoch()), text);
    return fromIcu(text);
}

QString dayLabel(const std::optional<QDateTime> &instant, bool wide)
{
    return dayLabel(instant, wide, QDateTime::currentDateTimeUtc(), QTimeZone::systemTimeZone(), QLocale());
}

} // namespace cadro::format
