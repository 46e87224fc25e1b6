/*
 * Checks how the account's JSON records are read from server answers and written into request
 * bodies. Most records read strictly: a wrong type or a missing required field fails the whole
 * decode, while Personalization falls back field by field. Written bodies are compared as exact
 * text, which also fixes the order of members and the leaving out of unset ones. Redacted travels
 * in clear inside JSON but prints as a placeholder.
 */
#include "AccountPrinters.h"

#include "CadroCore/account/AccountAPI.h"
#include "CadroCore/account/AccountRecords.h"
#include "CadroCore/account/AuthRequests.h"
#include "CadroCore/common/Redacted.h"

#include <QDebug>

#include <gtest/gtest.h>

#include <sstream>

using namespace cadro;

namespace {

// The check is an EXPECT because GoogleTest's ASSERT macros cannot be used in a function that
// returns a value. After a failed encode the empty array goes back, so the caller's comparison
// fails too and no missing result is dereferenced.
QByteArray encoded(const auto &value)
{
    auto result = json::encode(value);
    EXPECT_TRUE(result.hasValue());
    return result ? *result : QByteArray();
}

// A complete user, so a refused answer built on it must be refused for its other part.
const char *kUser = R"({"id":7,"email":"a@b.c","name":"Ann","email_confirmed":true,"is_guest":false})";

// The profile is pasted in unquoted and so must itself be JSON text: "{}" gives
// {"user":{...},"profile":{}}.
QByteArray profileAnswer(const char *profile)
{
    return QByteArray(R"({"user":)") + kUser + R"(,"profile":)" + profile + "}";
}

} // namespace

TEST(AccountRecords, ProfileReadsStrictlyWithOneDefault)
{
    // A missing conversation_profile and a null one both read as the default, an empty object.
    for (const char *empty : {"{}", R"({"conversation_profile":null})"}) {
        auto p = json::decode<Profile>(empty);
        ASSERT_TRUE(p.hasValue()) << empty;
        EXPECT_EQ(*p, Profile{}) << empty;
    }

    // The unknown member "extra" must be ignored, and the null updated_at must read as absent.
    auto full = json::decode<ProfileResponse>(profileAnswer(
        R"({"conversation_profile":{"callsPerMonth":12,"calls_per_week":{"x":[1,null]}},"learn":false,
            "frequency":"high","developer_mode":true,"created_at":"t1","updated_at":null,"extra":1})"));
    ASSERT_TRUE(full.hasValue()) << full.error().message.toStdString();
    EXPECT_EQ(full->user.id, 7);
    const Profile &p = full->profile;
    // Member names of the open object are kept exactly as sent.
    EXPECT_EQ(p.conversationProfile.keys(), (QStringList{"callsPerMonth", "calls_per_week"}));
    EXPECT_EQ(p.conversationProfile.value("callsPerMonth"), JSONValue(12));
    EXPECT_EQ(p.learn, false);
    EXPECT_EQ(p.frequency, "high");
    EXPECT_EQ(p.developerMode, true);
    EXPECT_EQ(p.createdAt, "t1");
    EXPECT_FALSE(p.updatedAt.has_value());

    // The default covers only a missing or null member. A value of the wrong type still fails, and
    // a number does not pass for a boolean.
    const char *bad[] = {
        R"({"learn":"yes"})",
        R"({"learn":1})",
        R"({"frequency":3})",
        R"({"conversation_profile":[]})",
        R"({"conversation_profile":"x"})",
    };
    for (const char *b : bad)
        EXPECT_FALSE(json::decode<ProfileResponse>(profileAnswer(b)).hasValue()) << b;
    // A broken user or a missing profile fails the whole answer.
    EXPECT_FALSE(json::decode<ProfileResponse>(QByteArray(R"({"user":)") + kUser + "}").hasValue());
    // An id alone does not make a user, even though the profile beside it is fine.
    EXPECT_FALSE(json::decode<ProfileResponse>(R"({"user":{"id":7},"profile":{}})").hasValue());
}

TEST(AccountRecords, SmallAnswersRequireTheirFields)
{
    // A false flag and an empty e-mail are values, not missing fields, so this answer is complete.
    auto reset = json::decode<ResetTokenResponse>(R"({"valid":false,"email":""})");
    ASSERT_TRUE(reset.hasValue());
    EXPECT_EQ(*reset, (ResetTokenResponse{false, ""}));
    for (const char *b : {R"({"valid":true})", R"({"email":"a"})", R"({"valid":"true","email":"a"})", "{}"})
        EXPECT_FALSE(json::decode<ResetTokenResponse>(b).hasValue()) << b;

    EXPECT_TRUE(json::decode<UserResponse>(QByteArray(R"({"user":)") + kUser + "}").hasValue());
    EXPECT_FALSE(json::decode<UserResponse>("{}").hasValue());
    EXPECT_FALSE(json::decode<DeveloperModeResponse>("{}").hasValue());
    EXPECT_FALSE(json::decode<DeveloperModeResponse>(R"({"developer_mode":1})").hasValue());
}

TEST(AccountRecords, ProfileUpdateWritesOnlyWhatIsSet)
{
    // Unset fields are left out instead of being written as null, whereas a set false is written.
    // An update can therefore turn learn off without touching the rest.
    EXPECT_EQ(encoded(ProfileUpdate{}), "{}");
    EXPECT_EQ(encoded(ProfileUpdate{std::nullopt, false, std::nullopt}), R"({"learn":false})");
    EXPECT_EQ(encoded(ProfileUpdate{std::nullopt, std::nullopt, "low"}), R"({"frequency":"low"})");
    const JSONValue::Object answers{{"callsPerMonth", 12}, {"role", "AE"}};
    EXPECT_EQ(encoded(ProfileUpdate{answers, true, "high"}),
              R"({"conversation_profile":{"callsPerMonth":12,"role":"AE"},"learn":true,"frequency":"high"})");

    auto back = json::decode<ProfileUpdate>(R"({"conversation_profile":{"callsPerMonth":12}})");
    ASSERT_TRUE(back.hasValue());
    EXPECT_EQ(back->conversationProfile, (JSONValue::Object{{"callsPerMonth", 12}}));
}

TEST(AccountRecords, RequestBodies)
{
    EXPECT_EQ(encoded(EmptyRequest{}), "{}");
    // The token leaves its Redacted wrapper in clear here, since the request has to carry the real
    // value. The optional members appear only when set, as the nonce does in the next case.
    EXPECT_EQ(encoded(SocialExchangeRequest{SocialProvider::google, Redacted{"id.tok"}, std::nullopt, std::nullopt}),
              R"({"provider":"google","identity_token":"id.tok"})");
    EXPECT_EQ(encoded(SocialExchangeRequest{SocialProvider::apple, Redacted{"t"}, std::nullopt, "n"}),
              R"({"provider":"apple","identity_token":"t","nonce":"n"})");
    EXPECT_EQ(encoded(DeveloperModeRequest{false, std::nullopt}), R"({"enabled":false})");
    EXPECT_EQ(encoded(DeveloperModeRequest{true, Redacted{"pw"}}), R"({"enabled":true,"password":"pw"})");
    EXPECT_EQ(encoded(MeUpdate{"Ann", std::nullopt}), R"({"name":"Ann"})");
    EXPECT_EQ(encoded(MeUpdate{}), "{}");

    // Provider names match exactly: "Google" with a capital and the empty string give nullopt, not
    // a default provider.
    EXPECT_EQ(socialProviderFromString(u"apple"), SocialProvider::apple);
    EXPECT_EQ(socialProviderFromString(u"google"), SocialProvider::google);
    EXPECT_EQ(socialProviderFromString(u"Google"), std::nullopt);
    EXPECT_EQ(socialProviderFromString(u""), std::nullopt);
}

TEST(AccountRecords, RedactedNeverShowsItsValue)
{
    const Redacted secret{"hunter2"};
    EXPECT_EQ(encoded(secret), R"("hunter2")");
    auto back = json::decode<Redacted>(R"("hunter2")");
    ASSERT_TRUE(back.hasValue());
    EXPECT_EQ(*back, secret);
    // Only a JSON string can be read as a secret; null is refused as well.
    for (const char *b : {"{}", "7", "null", "[\"x\"]"})
        EXPECT_FALSE(json::decode<Redacted>(b).hasValue()) << b;

    QString debugText;
    // QDebug writes a space after each item, hence the trimmed() below. The second secret is taken
    // out of a request, to show that it stays hidden there too.
    QDebug(&debugText) << secret << DeveloperModeRequest{true, secret}.password.value();
    EXPECT_EQ(debugText.trimmed(), "<redacted> <redacted>");
    std::ostringstream stream;
    stream << secret;
    EXPECT_EQ(stream.str(), "<redacted>");
    // This is the text a failed EXPECT_EQ would print, so a failing test does not reveal the value
    // either.
    EXPECT_EQ(::testing::PrintToString(secret), "<redacted>");
}

TEST(AccountRecords, PersonalizationFallsBackFieldByField)
{
    // A field of the wrong type takes its own default (0, 0 or "New") without failing the record.
    // The count 2.5 becomes 0 and is not cut to 2, while an empty label is a proper string and is
    // kept.
    const struct {
        const char *body;
        Personalization expected;
    } cases[] = {
        {R"({"likes_count":3,"rejects_count":1,"confidence_label":"Learning"})", {3, 1, "Learning"}},
        {R"({"likes_count":"3"})", {0, 0, "New"}},
        {R"({"likes_count":null,"confidence_label":7})", {0, 0, "New"}},
        {R"({"rejects_count":2.5,"confidence_label":""})", {0, 0, ""}},
        {"{}", {0, 0, "New"}},
    };
    for (const auto &c : cases) {
        auto p = json::decode<Personalization>(c.body);
        ASSERT_TRUE(p.hasValue()) << c.body;
        EXPECT_EQ(*p, c.expected) << c.body;
    }
    // The fallback works inside an object only; any other JSON, such as an array, still fails.
    EXPECT_FALSE(json::decode<Personalization>("[]").hasValue());
}
