/*
 * Checks the rules for sign-in input: which e-mail and password pairs pass, which fault is
 * reported, and how the length of a password is counted. The table test drives the validator, the
 * next one checks the character count on its own, and the last fixes the texts shown for the two
 * faults.
 */
#include "CadroCore/account/CredentialRules.h"

#include <gtest/gtest.h>

using namespace cadro;

namespace {

struct CredentialCase {
    const char *label;
    QString email;
    QString password;
    // No value means that the pair must pass.
    std::optional<AuthInputError> expected;
};

} // namespace

TEST(CredentialRules, ValidateCredentialsTable)
{
    const QString sixEmoji = QString::fromUtf8("😀😀😀😀😀😀");
    // Five flags and a family: each is one character made of several code points.
    const QString fiveClusters = QString::fromUtf8("🇫🇷🇩🇪🇮🇹👨‍👩‍👧e\u0301");
    // The limit is six characters: "12345" fails and "123456" passes. "  12  " passes too, because
    // its four spaces count.
    const CredentialCase cases[] = {
        {"both faults report the e-mail", "no-at-sign", "12345", AuthInputError::invalidEmail},
        {"e-mail without @", "user.example.com", "long enough", AuthInputError::invalidEmail},
        {"empty e-mail", "", "123456", AuthInputError::invalidEmail},
        {"short password", "a@b", "12345", AuthInputError::passwordTooShort},
        {"empty password", "a@b", "", AuthInputError::passwordTooShort},
        {"only @ passes", "@", "123456", std::nullopt},
        {"nothing is trimmed", " a@b ", "  12  ", std::nullopt},
        {"six emoji", "a@b", sixEmoji, std::nullopt},
        {"clusters count once", "a@b", fiveClusters, AuthInputError::passwordTooShort},
    };
    for (const auto &c : cases) {
        const auto result = CredentialRules::validateCredentials(c.email, c.password);
        if (c.expected) {
            // ASSERT leaves the test here on a mismatch, since error() below needs a failed
            // result.
            ASSERT_FALSE(result.hasValue()) << c.label;
            EXPECT_EQ(result.error(), *c.expected) << c.label;
        } else {
            EXPECT_TRUE(result.hasValue()) << c.label;
        }
    }
}

TEST(CredentialRules, CharacterCountUsesGraphemeClusters)
{
    EXPECT_EQ(CredentialRules::characterCount(""), 0);
    EXPECT_EQ(CredentialRules::characterCount("abc"), 3);
    EXPECT_EQ(CredentialRules::characterCount(QString::fromUtf8("e\u0301")), 1);
    // Three people and two zero-width joiners: five code points and eight UTF-16 units, yet one
    // character.
    EXPECT_EQ(CredentialRules::characterCount(QString::fromUtf8("👨‍👩‍👧")), 1);
    EXPECT_EQ(CredentialRules::characterCount(QString::fromUtf8("👍🏽")), 1);
    EXPECT_EQ(CredentialRules::characterCount(QString::fromUtf8("🇫🇷🇩🇪")), 2);
    EXPECT_EQ(CredentialRules::characterCount(QString(100000, u'x')), 100000);
}

TEST(CredentialRules, InputErrorTexts)
{
    EXPECT_EQ(authInputErrorMessage(AuthInputError::invalidEmail), "Enter a valid email address.");
    EXPECT_EQ(authInputErrorMessage(AuthInputError::passwordTooShort), "Password must be at least 6 characters.");
}
