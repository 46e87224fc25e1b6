/*
 * Exercises the generic JSON value through decoding, encoding, equality and hashing. Most checks
 * go through two helpers, one turning text into a value and the other turning a value into text
 * with sorted keys, so results can be compared byte for byte. A small record with open objects as
 * fields shows where key renaming applies and where it stops. The final test covers input and
 * values that have no JSON form.
 */
#include "CadroCore/api/JSONValue.h"

#include <QSet>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using cadro::JSONValue;
using namespace cadro::json;

namespace {

// A failed decode is reported here and yields a null value, so the caller carries on without
// dereferencing an empty result.
JSONValue decoded(const char *text)
{
    auto value = decode<JSONValue>(QByteArray(text));
    EXPECT_TRUE(value.hasValue()) << text;
    return value ? *value : JSONValue();
}

QByteArray written(const JSONValue &value)
{
    // Sorted keys make the output independent of member order, which the exact text comparisons
    // rely on.
    auto text = encode(value, {.sortedKeys = true});
    EXPECT_TRUE(text.hasValue());
    return text ? *text : QByteArray();
}

// A record of the kind the account and history models declare: open objects as fields.
struct ProfileLike {
    // Declared field names are converted to snake case in JSON, but the keys inside this map are
    // data and must stay untouched.
    QMap<QString, JSONValue> conversationProfile;
    JSONValue raw;
    std::optional<JSONValue> extra;
    static constexpr auto jsonReading = Reading::Strict;
    static auto jsonFields()
    {
        return std::tuple{field("conversationProfile", &ProfileLike::conversationProfile, Presence::Defaulted),
                          field("raw", &ProfileLike::raw, Presence::Defaulted), CADRO_JSON_FIELD(ProfileLike, extra)};
    }
};

} // namespace

TEST(JSONValue, DecodesEachKindInOrder)
{
    const struct {
        const char *text;
        JSONValue::Kind kind;
        JSONValue expected;
    } rows[] = {
        {"null", JSONValue::Kind::Null, nullptr},
        {"true", JSONValue::Kind::Bool, true},
        {"1", JSONValue::Kind::Number, 1.0}, // a number is never read as a boolean
        {"0", JSONValue::Kind::Number, 0},
        {"-2.5e3", JSONValue::Kind::Number, -2500.0},
        {"\"a\"", JSONValue::Kind::String, "a"},
        {R"([1,"a",null,{"x":false}])", JSONValue::Kind::Array,
         JSONValue::Array{1, "a", nullptr, JSONValue::Object{{"x", false}}}},
        {R"({"calls_per_month":12})", JSONValue::Kind::Object, JSONValue::Object{{"calls_per_month", 12}}},
    };
    for (const auto &row : rows) {
        const JSONValue value = decoded(row.text);
        EXPECT_EQ(value.kind(), row.kind) << row.text;
        EXPECT_EQ(value, row.expected) << row.text;
    }
    const JSONValue array = decoded(R"([1,"a",null,{"x":false}])");
    // Elements keep their own kind inside a container: the leading 1 is a number and the nested
    // false is a bool.
    EXPECT_TRUE(array.toArray().at(0).isNumber());
    EXPECT_TRUE(array.toArray().at(3).toObject().value("x").isBool());
}

TEST(JSONValue, MemberNamesStayAsTheyAreInBothDirections)
{
    // The keys are already in sorted order and the slash is already escaped, so the round trip
    // must reproduce this text exactly.
    const QByteArray text = R"({"calls_per_month":12,"nested_obj":{"inner_key":[true,null,"a\/b"]},"teamSize":3})";
    EXPECT_EQ(written(decoded(text)), text);

    auto profile = decode<ProfileLike>(R"({"conversation_profile":{"calls_per_month":12,"deal_size":{"avg_value":5}},
        "raw":{"a_b":[1]},"extra":null})");
    ASSERT_TRUE(profile.hasValue());
    EXPECT_EQ(profile->conversationProfile.keys(), (QStringList{"calls_per_month", "deal_size"}));
    EXPECT_EQ(profile->conversationProfile.value("deal_size").toObject().keys(), QStringList{"avg_value"});
    EXPECT_EQ(profile->raw, (JSONValue::Object{{"a_b", JSONValue::Array{1}}}));
    // An explicit null reads as an empty optional, not as an optional holding a null value.
    EXPECT_FALSE(profile->extra.has_value());
    EXPECT_EQ(written(JSONValue()), "null");

    auto out = encode(*profile, {.sortedKeys = true});
    ASSERT_TRUE(out.hasValue());
    // The empty extra is left out on writing, so the null given in the input does not come back.
    EXPECT_EQ(*out, R"({"conversation_profile":{"calls_per_month":12,"deal_size":{"avg_value":5}},"raw":{"a_b":[1]}})");
}

TEST(JSONValue, EqualityAndHashAgree)
{
    // NaN differs from itself, and an array holding it inherits that, while 0.0 and -0.0 count as
    // equal.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        JSONValue a, b;
        bool equal;
    } rows[] = {
        {1.0, 1.0, true},
        {0.0, -0.0, true},
        {nan, nan, false},
        {JSONValue::Array{nan}, JSONValue::Array{nan}, false},
        {1, true, false},
        {"1", 1, false},
        {nullptr, JSONValue(), true},
        {nullptr, false, false},
        {JSONValue::Array{1, 2}, JSONValue::Array{2, 1}, false},
        {JSONValue::Array{1}, JSONValue::Array{1, 1}, false},
        {decoded(R"({"a":1,"b":[2]})"), decoded(R"({"b":[2],"a":1})"), true},
        {decoded(R"({"a":1})"), decoded(R"({"a":1,"b":null})"), false},
        {decoded(R"({"a":1})"), decoded(R"({"A":1})"), false},
        {JSONValue::Object{}, JSONValue::Array{}, false},
    };
    for (const auto &row : rows) {
        // The message is built only when the check fails. For the NaN rows, written would then
        // report a failure of its own, since NaN cannot be encoded.
        EXPECT_EQ(row.a == row.b, row.equal) << written(row.a).constData() << " vs " << written(row.b).constData();
        if (row.equal) {
            // Equal values must hash alike under the default seed and a given one, or hashed
            // containers would miss them. Unequal rows are not checked, because collisions are
            // allowed.
            EXPECT_EQ(qHash(row.a), qHash(row.b));
            EXPECT_EQ(qHash(row.a, 77), qHash(row.b, 77));
        }
    }
    // The kind takes part in the hash: values with "empty" payloads do not all collide.
    const QSet<size_t> kinds{qHash(JSONValue()), qHash(JSONValue(false)), qHash(JSONValue(0)),
                             qHash(JSONValue("")), qHash(JSONValue(JSONValue::Array{})),
                             qHash(JSONValue(JSONValue::Object{}))};
    EXPECT_EQ(kinds.size(), 6);
    // Four entries collapse to two: the zeros are equal, and so are the objects that differ only
    // in member order.
    EXPECT_EQ((QSet<JSONValue>{0.0, -0.0, decoded(R"({"x":1,"y":2})"), decoded(R"({"y":2,"x":1})")}).size(), 2);
}

TEST(JSONValue, ValuesJsonCannotHoldFailClearly)
{
    EXPECT_FALSE(encode(JSONValue(std::nan(""))).hasValue());
    // One infinite number deep inside an object fails the whole encode.
    EXPECT_FALSE(encode(JSONValue(JSONValue::Object{{"k", std::numeric_limits<double>::infinity()}})).hasValue());
    // Undefined means no value at all, so it must not pass as a JSON null.
    EXPECT_FALSE(decodeValue<JSONValue>(QJsonValue(QJsonValue::Undefined)).hasValue());
    for (const char *text : {"", "{", "[1,]", "tru", "<html>"})
        EXPECT_FALSE(decode<JSONValue>(QByteArray(text)).hasValue()) << text;
}
