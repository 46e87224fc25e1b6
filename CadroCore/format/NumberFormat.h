#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// Locale-aware number, currency and percentage texts over ICU. QLocale has neither
// compact notation ("12K") nor currency names per locale, so every such text goes
// through these few functions; nothing else in the code includes ICU.
//
// A currency code that is not three ASCII letters is not a currency ICU can format: the
// amount is then written as a plain grouped number after the code as given, so a bad
// stored code still shows the amount.
namespace cadro::format {

// The amount as currency, whole units only: the locale's symbol, position and grouping.
QString currency(qint64 amount, const QString &currencyCode, const QLocale &locale);

// The amount as a short currency text with the locale's compact names (thousands,
// millions, ...) and at most `maxFractionDigits` digits after the point.
QString compactCurrency(double amount, const QString &currencyCode, const QLocale &locale, int maxFractionDigits);

// A whole percentage (20 means twenty per cent) in the locale's percent style.
QString percent(qint64 wholePercent, const QLocale &locale);

// The currency's symbol as the locale writes it; the code itself where it has none.
QString currencySymbol(const QString &currencyCode, const QLocale &locale);

// The ISO 4217 code of the locale's currency; none for the C locale and for locales
// without a region that has one.
std::optional<QString> localeCurrencyCode(const QLocale &locale);

} // namespace cadro::format
