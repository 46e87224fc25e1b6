/*
 * Formats whole and compact currency amounts, percentages and currency symbols through ICU. Each
 * amount call first tries to turn the code into an ICU unit; with one it builds a formatter from
 * unit, precision and locale, without one it writes the code before a plain number. Both ways end
 * in one helper that runs the formatter and falls back to plain digits when ICU reports an error.
 * No state is kept between calls.
 */
#include "CadroCore/format/NumberFormat.h"

#include "CadroCore/format/IcuLocale.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/ucurr.h>
#include <unicode/unistr.h>

namespace cadro::format {

namespace nf = icu::number;

namespace {

bool isCurrencyCode(const QString &code)
{
    if (code.size() != 3)
        return false;
    // Lower case passes too, since currencyUnit raises the code to upper case: "usd" becomes USD,
    // while "US1" and "EURO" are refused.
    for (const QChar c : code)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    return true;
}

std::optional<icu::CurrencyUnit> currencyUnit(const QString &code)
{
    if (!isCurrencyCode(code))
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const std::u16string upper = code.toUpper().toStdU16String();
    icu::CurrencyUnit unit(upper.c_str(), status);
    if (U_FAILURE(status))
        return std::nullopt;
    return unit;
}

template <class Number>
QString run(const nf::LocalizedNumberFormatter &formatter, Number value)
{
    UErrorCode status = U_ZERO_ERROR;
    nf::FormattedNumber formatted;
    // Whole numbers stay integers, as a double would lose digits above 2^53: 9007199254740993
    // would turn into 9007199254740992.
    if constexpr (std::is_same_v<Number, double>)
        formatted = formatter.formatDouble(value, status);
    else
        formatted = formatter.formatInt(int64_t(value), status);
    // One status runs through both steps, so a failure in formatting is still seen in the check
    // after toString.
    icu::UnicodeString text = formatted.toString(status);
    if (U_FAILURE(status))
        return QString::number(value);
    return fromIcu(text);
}

// The fallback for codes ICU cannot take: "code amount" with the locale's grouping.
template <class Number>
QString codeThenNumber(const QString &code, Number amount, const QLocale &locale, nf::Notation notation,
                       nf::Precision precision)
{
    const auto formatter = nf::NumberFormatter::with().notation(notation).precision(precision).locale(icuLocale(locale));
    const QString number = run(formatter, amount);
    // The no-break space keeps code and amount on one line: "EURO" with 1234 in en_US gives "EURO
    // 1,234".
    return code.isEmpty() ? number : code + QChar(0x00A0) + number;
}

} // namespace

QString currency(qint64 amount, const QString &currencyCode, const QLocale &locale)
{
    const auto unit = currencyUnit(currencyCode);
    if (!unit)
        return codeThenNumber(currencyCode, amount, locale, nf::Notation::simple(), nf::Precision::integer());
    const auto formatter =
        nf::NumberFormatter::with().unit(*unit).precision(nf::Precision::integer()).locale(icuLocale(locale));
    return run(formatter, amount);
}

QString compactCurrency(double amount, const QString &currencyCode, const QLocale &locale, int maxFractionDigits)
{
    // The count is held to 0 to 15, so -1 acts as 0. With no minimum, trailing zeros are dropped:
    // 1200 dollars at two digits is "$1.2K" in en_US.
    const auto precision = nf::Precision::minMaxFraction(0, qBound(0, maxFractionDigits, 15));
    const auto unit = currencyUnit(currencyCode);
    if (!unit)
        return codeThenNumber(currencyCode, amount, locale, nf::Notation::compactShort(), precision);
    const auto formatter = nf::NumberFormatter::with()
                               .unit(*unit)
                               .notation(nf::Notation::compactShort())
                               .precision(precision)
                               .locale(icuLocale(locale));
    return run(formatter, amount);
}

QString percent(qint64 wholePercent, const QLocale &locale)
{
    // The percent unit shows the number as it is (20 gives "20%"), which is the
    // fraction 0.2 in the percent style.
    const auto formatter = nf::NumberFormatter::with()
                               .unit(icu::NoUnit::percent())
                               .precision(nf::Precision::integer())
                               .locale(icuLocale(locale));
    return run(formatter, wholePercent);
}

QString currencySymbol(const QString &currencyCode, const QLocale &locale)
{
    const auto unit = currencyUnit(currencyCode);
    if (!unit)
        return currencyCode;
    UErrorCode status = U_ZERO_ERROR;
    UBool isChoiceFormat = false;
    int32_t length = 0;
    // A copy, because getName points into the temporary locale, which is gone after this
    // statement.
    const QByteArray localeId = icuLocale(locale).getName();
    const UChar *name =
        ucurr_getName(unit->getISOCurrency(), localeId.constData(), UCURR_SYMBOL_NAME, &isChoiceFormat, &length, &status);
    if (U_FAILURE(status) || !name)
        return currencyCode;
    return QString(reinterpret_cast<const QChar *>(name), length);
}

std::optional<QString> localeCurrencyCode(const QLocale &locale)
{
    // Needed before the lookup, because icuLocale maps C to en_US_POSIX, whose region would give
    // USD.
    if (locale.language() == QLocale::C)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // Room for three letters and the closing null.
    UChar code[4] = {};
    const int32_t length = ucurr_forLocale(icuLocale(locale).getName(), code, 4, &status);
    if (U_FAILURE(status) || length != 3)
        return std::nullopt;
    return QString(reinterpret_cast<const QChar *>(code), length);
}

} // namespace cadro::format
