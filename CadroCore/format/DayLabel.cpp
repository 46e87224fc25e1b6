#include "CadroCore/format/DayLabel.h"

#include "CadroCore/format/IcuLocale.h"

#include <unicode/dtptngen.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <QByteArray>

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace cadro::format {
namespace {

// ICU knows the zones of the tz database by name; a zone Qt only knows by its offset
// ("UTC+05:30") becomes a fixed offset, taken at the instant shown. A named zone is loaded
// once per thread and copied: loading reads ICU's data, and a list formats a thousand
// times in one zone.
std::unique_ptr<icu::TimeZone> icuZone(const QTimeZone &zone, const QDateTime &at)
{
    thread_local std::map<QByteArray, std::unique_ptr<icu::TimeZone>> named;
    const QByteArray id = zone.id();
    auto [it, added] = named.try_emplace(id);
    if (added) {
        std::unique_ptr<icu::TimeZone> loaded(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id.constData())));
        if (loaded && *loaded != icu::TimeZone::getUnknown())
            it->second = std::move(loaded);
    }
    if (it->second)
        return std::unique_ptr<icu::TimeZone>(it->second->clone());
    return std::make_unique<icu::SimpleTimeZone>(zone.offsetFromUtc(at) * 1000, icu::UnicodeString::fromUTF8(id.constData()));
}

// The formatter of the locale that `make` makes, kept under `kind`; null when ICU has
// none. Made once per locale and kind on each thread: making one loads the locale's data,
// far more than formatting a date, and a year of meetings asks for a few hundred days and
// a thousand times at once.
icu::DateFormat *formatFor(const QByteArray &kind, const QLocale &locale,
                           const std::function<std::unique_ptr<icu::DateFormat>(const icu::Locale &)> &make)
{
    thread_local std::map<std::pair<QByteArray, QByteArray>, std::unique_ptr<icu::DateFormat>> formats;
    const icu::Locale icu = icuLocale(locale);
    auto [it, added] = formats.try_emplace({QByteArray(icu.getName()), kind});
    if (added)
        it->second = make(icu);
    return it->second.get();
}

// A formatter of the locale's own pattern for the fields of the skeleton, in the locale's
// calendar; null when ICU has none.
icu::DateFormat *skeletonFormat(const char *skeleton, const QLocale &locale)
{
    return formatFor(skeleton, locale, [skeleton](const icu::Locale &icu) -> std::unique_ptr<icu::DateFormat> {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(icu, status));
        if (U_FAILURE(status))
            return nullptr;
        const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton), status);
        auto format = std::make_unique<icu::SimpleDateFormat>(pattern, icu, status);
        if (U_FAILURE(status))
            return nullptr;
        return format;
    });
}

// The locale's own pattern for the fields of the skeleton, in the locale's calendar.
QString formatted(const QDateTime &instant, const char *skeleton, const QTimeZone &zone, const QLocale &locale)
{
    icu::DateFormat *format = skeletonFormat(skeleton, locale);
    if (!format)
        return QLocale(locale).toString(instant.toTimeZone(zone).date(), QLocale::LongFormat);
    format->adoptTimeZone(icuZone(zone, instant).release());
    icu::UnicodeString text;
    format->format(UDate(instant.toMSecsSinceEpoch()), text);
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
    icu::DateFormat *format = formatFor("short time", locale, [](const icu::Locale &icu) {
        return std::unique_ptr<icu::DateFormat>(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, icu));
    });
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
