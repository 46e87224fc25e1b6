#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>

// The deal value page's amount field and its choices.
namespace cadro::onboarding {

// The highest amount stored: one thousand million.
inline constexpr qint64 maxDealValue = 1'000'000'000;
// At most this many digits of the field are read.
inline constexpr int dealValueDigits = 10;

// The preset chips, in whole units of the chosen currency.
inline constexpr std::array<qint64, 5> dealValuePresets{1000, 2500, 5000, 10000, 25000};

// The currencies of the menu, shown as their codes.
QStringList dealValueCurrencies();

// The amount a typed or pasted text stores: its digits in order (every other character
// dropped, a decimal mark too, so "12,500.75" stores 1250075), the first ten of them,
// at most maxDealValue; no digits store 0.
qint64 parseDealAmount(const QString &text);

// The field's text for a stored amount: empty for 0 or less (the placeholder shows),
// else the whole number with the locale's grouping ("25,000", "25.000").
QString dealAmountText(qint64 amount, const QLocale &locale = QLocale());

} // namespace cadro::onboarding
