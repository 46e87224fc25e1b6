#pragma once

#include <QString>

#include <array>

namespace cadro::onboarding {

// One answer option of a choice question: the English text stored in the answers and
// the copy key of the label shown for it.
struct OnboardingOption {
    const char *value;
    const char *copyKey;

    QString storedValue() const { return QString::fromUtf8(value); }
};

// The options in the order shown; tile n (and digit key n) is element n - 1.
inline constexpr std::array<OnboardingOption, 6> roleOptions{{
    {"Founder / CEO", "roleFounder"},
    {"Sales Manager", "roleManager"},
    {"Account Executive", "roleExecutive"},
    {"SDR / BDR", "roleSdr"},
    {"Freelancer / Consultant", "roleFreelancer"},
    {"Other", "roleOther"},
}};

// "Other" shares the role list's label: there is no product key of its own.
inline constexpr std::array<OnboardingOption, 7> sellOptions{{
    {"Software / SaaS", "sellSoftware"},
    {"Professional services", "sellProfessional"},
    {"Agency services", "sellAgency"},
    {"Products", "sellProducts"},
    {"Financial services", "sellFinancial"},
    {"Real estate", "sellRealEstate"},
    {"Other", "roleOther"},
}};

inline constexpr std::array<OnboardingOption, 7> challengeOptions{{
    {"Getting prospects interested", "challengeInterest"},
    {"Asking the right questions", "challengeQuestions"},
    {"Handling objections", "challengeObjections"},
    {"Talking about price", "challengePrice"},
    {"Closing the deal", "challengeClosing"},
    {"Following up", "challengeFollowing"},
    {"I'm not sure", "challengeUnsure"},
}};

// Labels of stored values. A value outside its list (stored by an older version, or
// empty) gets the list's catch-all label: roleOther for roles and products,
// challengeUnsure for challenges.
QString onboardingRoleLabel(const QString &value);
QString onboardingSellLabel(const QString &value);
QString onboardingChallengeLabel(const QString &value);

} // namespace cadro::onboarding
