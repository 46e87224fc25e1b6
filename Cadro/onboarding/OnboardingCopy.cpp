#include "Cadro/onboarding/OnboardingCopy.h"

#include "CadroCore/onboarding/Money.h"
#include "CadroCore/onboarding/OnboardingOptions.h"
#include "CadroCore/onboarding/OnboardingText.h"

#include <QtQml/qqmlinfo.h>

#include <cmath>

namespace cadro::onboarding {

namespace {
// QML hands numbers over as doubles: a whole one reads as an integer, without grouping.
CopyValue copyValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9.0e15)
            return CopyValue(qint64(d));
    }
    return CopyValue(value.toString());
}
} // namespace

void OnboardingCopy::checkKey(const QString &key) const
{
    // A page asking for a key the table lacks is a fault of the page: it shows the key
    // itself, and the warning makes a view test fail on it.
    if (!hasOnboardingText(key))
        qmlWarning(this) << "no onboarding copy for \"" << key << '"';
}

QString OnboardingCopy::text(const QString &key, const QVariantMap &values) const
{
    checkKey(key);
    CopyValues copyValues;
    for (auto it = values.begin(); it != values.end(); ++it)
        copyValues.append({it.key(), copyValue(it.value())});
    return onboardingText(key, copyValues);
}

QString OnboardingCopy::buttonTitle(const QString &key) const
{
    checkKey(key);
    return withoutArrows(onboardingText(key));
}

QStringList OnboardingCopy::pieces(const QString &key) const
{
    checkKey(key);
    return copyPieces(onboardingText(key));
}

QString OnboardingCopy::twoTone(const QString &plain, const QString &accented, const QColor &accent)
{
    return plain.toHtmlEscaped() + QStringLiteral("<font color=\"") + accent.name(QColor::HexRgb) + QStringLiteral("\">")
           + accented.toHtmlEscaped() + QStringLiteral("</font>");
}

QString OnboardingCopy::roleLabel(const QString &value) const { return onboardingRoleLabel(value); }
QString OnboardingCopy::sellLabel(const QString &value) const { return onboardingSellLabel(value); }
QString OnboardingCopy::challengeLabel(const QString &value) const { return onboardingChallengeLabel(value); }

QString OnboardingCopy::money(const QString &currency, qint64 amount) const { return Money{currency}.format(amount); }
QString OnboardingCopy::compactMoney(const QString &currency, qint64 amount) const
{
    return Money{currency}.compact(amount);
}
QString OnboardingCopy::currencySymbol(const QString &currency) const { return Money{currency}.symbol(); }
QString OnboardingCopy::percent(qint64 value) const { return Money{QStringLiteral("EUR")}.percent(value); }

} // namespace cadro::onboarding
