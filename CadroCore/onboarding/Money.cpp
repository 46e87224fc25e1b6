/*
 * Passes amounts and percentages to the shared number formatting, adding the currency and locale
 * held by the value, so that the forms built from one Money agree with each other.
 */
#include "CadroCore/onboarding/Money.h"

#include "CadroCore/format/NumberFormat.h"

namespace cadro::onboarding {

QString Money::format(qint64 amount) const
{
    return cadro::format::currency(amount, currency, locale);
}

QString Money::percent(qint64 value) const
{
    return cadro::format::percent(value, locale);
}

QString Money::symbol() const
{
    return cadro::format::currencySymbol(currency, locale);
}

QString Money::compact(qint64 amount) const
{
    // The last argument limits the fraction to one digit.
    return cadro::format::compactCurrency(double(amount), currency, locale, 1);
}

QString defaultCurrencyCode()
{
    return cadro::format::localeCurrencyCode(QLocale()).value_or(QStringLiteral("EUR"));
}

} // namespace cadro::onboarding
