/*
 * Covers the sign-in records: strict decoding of the server's answer, text forms that hide the
 * tokens, and a token store that merges partial updates. Throughout, an absent token differs from
 * an empty one: decoding keeps the distinction, printing shows it as nil against redacted, and the
 * store takes an absent token as "leave what is there".
 */
#include "CadroCore/api/AuthRecords.h"
#include "CadroCore/api/InMemoryTokenStore.h"
#include "tests/support/AwaitTask.h"

#include <QDebug>
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace cadro;
using cadro::test::await;

namespace {
// The user object is left open on purpose, without its closing brace, so that userAnswer can add
// fields to it.
const char *kUser = R"("user":{"id":7,"email":"a@b.c","name":"Ann","email_confirmed":true,"is_guest":false)";

// Appends userExtra inside the user object, closes it, then appends rest beside it and closes the
// whole. Both arguments must therefore begin with a comma when they are not empty.
QByteArray userAnswer(const char *userExtra, const char *rest = "")
{
    return QByteArray("{") + kUser + userExtra + "}" + rest + "}";
}
} // namespace

TEST(AuthRecords, AuthResponseDecodesStrictly)
{
    auto full = json::decode<AuthResponse>(userAnswer(R"(,"created_at":null,"extra":1)",
        R"(,"auth":{"access_token":"A","refresh_token":"R","token_type":"bearer","expires_in":3600})"));
    // ASSERT ends the test here, because the lines below read the decoded value, which a failed
    // result does not have.
    ASSERT_TRUE(full.hasValue()) << full.error().message.toStdString();
    EXPECT_EQ(full->user, (User{7, "a@b.c", "Ann", true, false, std::nullopt}));
    EXPECT_EQ(full->auth, (AuthTokens{"A", "R", "bearer", 3600}));

    auto noAuth = json::decode<AuthResponse>(userAnswer(""));
    ASSERT_TRUE(noAuth.hasValue());
    EXPECT_FALSE(noAuth->auth);
    auto emptyAuth = json::decode<AuthResponse>(userAnswer("", R"(,"auth":{})"));
    ASSERT_TRUE(emptyAuth.hasValue());
    // An empty auth object decodes to tokens with their fields absent, which is not the same as
    // the missing auth above.
    EXPECT_EQ(emptyAuth->auth, AuthTokens{});

    // One wrong field fails the whole record. An id must be a whole number within range, so 12.5
    // and 1e30 are refused as well as the text "7", and a bad optional auth fails the answer even
    // when the user is valid.
    const char *failing[] = {
        R"({"user":{"id":7,"email":"a","name":"n","email_confirmed":true}})",            // no is_guest
        R"({"user":{"id":7,"email":"a","name":"n","is_guest":true}})",                   // no email_confirmed
        R"({"user":{"id":"7","email":"a","name":"n","email_confirmed":true,"is_guest":false}})",
        R"({"user":{"id":12.5,"email":"a","name":"n","email_confirmed":true,"is_guest":false}})",
        R"({"user":{"id":1e30,"email":"a","name":"n","email_confirmed":true,"is_guest":false}})",
        R"({"user":{"id":7,"email":"a","name":"n","email_confirmed":1,"is_guest":false}})",
        R"({"user":{"id":7,"email":"a","name":"n","email_confirmed":true,"is_guest":false},"auth":{"access_token":5}})",
        R"({"user":{"id":7,"email":"a","name":"n","email_confirmed":true,"is_guest":false},"auth":[]})",
        R"({"auth":{"access_token":"A"}})",
        R"({"user":null})",
        "{}",
    };
    for (const char *text : failing)
        EXPECT_FALSE(json::decode<AuthResponse>(text).hasValue()) << text;
}

TEST(AuthRecords, TokensNeverShowInTheirTextForms)
{
    // An empty string still prints as redacted, since the output depends on whether a token is
    // present and not on its content.
    const struct {
        AuthTokens tokens;
        const char *text;
    } cases[] = {
        {{"secret-access", "secret-refresh", "bearer", 60}, "AuthTokens(access: <redacted>, refresh: <redacted>)"},
        {{}, "AuthTokens(access: nil, refresh: nil)"},
        {{"secret-access", std::nullopt, std::nullopt, std::nullopt}, "AuthTokens(access: <redacted>, refresh: nil)"},
        {{"", std::nullopt, std::nullopt, std::nullopt}, "AuthTokens(access: <redacted>, refresh: nil)"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.tokens.toString(), c.text);
        QString printed;
        QDebug(&printed) << c.tokens;
        // QDebug puts a space after what it prints, hence the trim before comparing.
        EXPECT_EQ(printed.trimmed(), c.text);
        EXPECT_FALSE(printed.contains("secret"));
    }
}

TEST(TokenStore, InMemoryStoreKeepsWhatIsNotGiven)
{
    InMemoryTokenStore store;
    EXPECT_FALSE(store.hasTokens());
    store.clear(); // nothing stored: silent

    store.put(std::nullopt, "R1");
    EXPECT_TRUE(store.hasTokens()); // a refresh token alone counts
    // An absent argument means keep, not erase, so R1 survives this call; removing a token here
    // takes clear().
    store.put("A1", std::nullopt);
    EXPECT_EQ(store.tokens().accessToken, "A1");
    EXPECT_EQ(store.tokens().refreshToken, "R1");

    // An absent record writes nothing; a partial one keeps the other token.
    ASSERT_TRUE(await(store.saveTokens(std::nullopt)).hasValue());
    EXPECT_EQ(store.tokens().accessToken, "A1");
    ASSERT_TRUE(await(store.saveTokens(AuthTokens{"A2", std::nullopt, "bearer", 10})).hasValue());
    EXPECT_EQ(store.tokens().accessToken, "A2");
    EXPECT_EQ(store.tokens().refreshToken, "R1");

    store.clear();
    EXPECT_FALSE(store.tokens().accessToken);
    EXPECT_FALSE(store.tokens().refreshToken);
}

TEST(TokenStore, ErrorMessageCarriesTheStatus)
{
    // The status goes into the text as a signed number, so the minus sign has to survive.
    EXPECT_EQ(TokenStoreError{-25299}.message(), "Couldn't save your sign-in securely (error -25299). Please try again.");
    EXPECT_EQ(TokenStoreError{4}.message(), "Couldn't save your sign-in securely (error 4). Please try again.");
    EXPECT_EQ(TokenStoreError{4}, TokenStoreError{4});
    EXPECT_NE(TokenStoreError{4}, TokenStoreError{5});
}
