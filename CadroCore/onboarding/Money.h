#pragma once

#include <QLocale>
#include <QString>

namespace cadro::onboarding {

// Amounts of the user's deal currency and whole percentages in a locale. Built on the
// spot (from the answers' currency code, or any code when only percentages are wanted)
// and dropped after use.
struct Money {
    QString currency;         // ISO 4217 code used by the currency forms
    QLocale locale = QLocale(); // the user's current locale unless a caller says otherwise

    // The amount as currency with no fraction digits ("€5,000", "5.000 €").
    QString format(qint64 amount) const;
    // A whole percentage: 20 gives "20%" in English, "20 %" in German.
    QString percent(qint64 value) const;
    // The currency's symbol in the locale; the code where the locale has no symbol.
    QString symbol() const;
    // A short currency text with the locale's compact names and at most one fraction
    // digit: 950 gives "$950", 12000 "$12K", 1250000 "$1.2M" (ICU rounds half to even).
    QString compact(qint64 amount) const;
};

// The currency of the user's current locale, or "EUR" when it has none (the C locale,
// a language without a region). Shared by the answers' defaults and the settings page.
QString defaultCurrencyCode();

} // namespace cadro::onboarding
