/*
 * Turns the text of the deal amount field into a stored whole number and back. Parsing accepts
 * whatever was typed or pasted and cannot fail; formatting adds the separators that parsing drops
 * again.
 */
#include "CadroCore/onboarding/DealAmount.h"

#include <algorithm>

namespace cadro::onboarding {

QStringList dealValueCurrencies()
{
    return {QStringLiteral("EUR"), QStringLiteral("USD"), QStringLiteral("GBP"), QStringLiteral("CHF"),
            QStringLiteral("CAD"), QStringLiteral("AUD"), QStringLiteral("SEK"), QStringLiteral("NOK"),
            QStringLiteral("DKK"), QStringLiteral("PLN"), QStringLiteral("JPY")};
}

qint64 parseDealAmount(const QString &text)
{
    // Ten digits stay below 2^63, so the sum never overflows before the cap.
    qint64 amount = 0;
    int digits = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            continue;
        amount = amount * 10 + (c.unicode() - '0');
        // Leading zeros count towards the ten: "00000000012" stops before the 2 and gives 1.
        if (++digits == dealValueDigits)
            break;
    }
    // Ten digits can reach 9,999,999,999, so the cap is still needed.
    return std::min(amount, maxDealValue);
}

QString dealAmountText(qint64 amount, const QLocale &locale)
{
    if (amount <= 0)
        return {};
    QLocale grouped = locale;
    // A locale can carry OmitGroupSeparator, which would print 25000 without grouping.
    grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(amount);
}

} // namespace cadro::onboarding
