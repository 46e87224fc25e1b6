/*
 * Finds the label to show for a stored answer by searching its option list for the exact text and
 * looking up the copy key found there. An unmatched value still gets a label, so callers need not
 * handle a missing one.
 */
#include "CadroCore/onboarding/OnboardingOptions.h"

#include "CadroCore/onboarding/OnboardingText.h"

namespace cadro::onboarding {

namespace {
template <size_t N>
QString labelOf(const std::array<OnboardingOption, N> &options, const QString &value, const char *fallbackKey)
{
    for (const OnboardingOption &option : options)
        if (value == QLatin1StringView(option.value))
            return onboardingText(QString::fromLatin1(option.copyKey));
    return onboardingText(QString::fromLatin1(fallbackKey));
}
} // namespace

QString onboardingRoleLabel(const QString &value)
{
    return labelOf(roleOptions, value, "roleOther");
}

QString onboardingSellLabel(const QString &value)
{
    return labelOf(sellOptions, value, "roleOther");
}

QString onboardingChallengeLabel(const QString &value)
{
    return labelOf(challengeOptions, value, "challengeUnsure");
}

} // namespace cadro::onboarding
