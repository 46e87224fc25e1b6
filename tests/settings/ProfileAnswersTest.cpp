/*
 * Checks how a profile's JSON answers become typed onboarding answers and how those are shown as
 * table rows. The reading tests pass a list of key and answer objects through profileAnswers and
 * compare the whole result, where nullopt means that nothing usable was found. Bad entries are
 * skipped one by one and don't spoil the rest. The formatting test starts from typed answers
 * instead and varies the locale.
 */
#include "Cadro/settings/ProfileAnswers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <limits>

using namespace cadro;
using namespace cadro::settings;

namespace {

JSONValue::Object profileOf(const JSONValue::Array &answers) { return {{QStringLiteral("answers"), answers}}; }

JSONValue answer(const char *key, JSONValue value)
{
    return JSONValue::Object{{QStringLiteral("key"), key}, {QStringLiteral("answer"), std::move(value)}};
}

TEST(ProfileAnswers, ReadsTheKnownKeysOfTheRightTypes)
{
    struct Case {
        const char *label;
        JSONValue::Array answers;
        std::optional<onboarding::OnboardingAnswers> expected; // none: no answers
    };
    onboarding::OnboardingAnswers defaults;
    // Applies a change to the default answers and wraps the result, so a case names just the
    // fields it expects to differ. With no change it still gives a value, which isn't the same as
    // nullopt: an empty role counts as an answer.
    auto with = [&](auto change) {
        onboarding::OnboardingAnswers a = defaults;
        change(a);
        return std::optional(a);
    };
    const double inf = std::numeric_limits<double>::infinity();
    const QList<Case> cases{
        {"only a currency code", {answer("currency_code", "USD")}, std::nullopt},
        {"empty list", {}, std::nullopt},
        {"close rate as text is skipped",
         {answer("role", "AE"), answer("close_rate", "35")},
         with([](auto &a) { a.role = "AE"; })},
        {"an empty role counts", {answer("role", "")}, with([](auto &) {})},
        {"mixed arrays keep the strings",
         {answer("sell_what", JSONValue::Array{"SaaS", 3.0, nullptr, "Hardware"}), answer("challenges", "not a list")},
         with([](auto &a) { a.sellWhat = {"SaaS", "Hardware"}; })},
        {"the later duplicate wins",
         {answer("deal_value", 1000.0), answer("deal_value", 7500.0)},
         with([](auto &a) { a.dealValue = 7500; })},
        {"numbers truncate toward zero",
         {answer("calls_per_month", 20.9), answer("confidence", -3.5)},
         with([](auto &a) {
             // Truncation and not rounding: 20.9 gives 20, and -3.5 gives -3 where rounding down
             // would give -4.
             a.callsPerMonth = 20;
             a.confidence = -3;
         })},
        {"not finite or too large skips",
         {answer("deal_value", inf), answer("close_rate", 1e300), answer("role", "SDR")},
         with([](auto &a) { a.role = "SDR"; })},
        {"malformed elements skip",
         {JSONValue("role"), JSONValue::Object{{"key", 3.0}, {"answer", "x"}}, JSONValue::Object{{"key", "role"}},
          answer("unknown", "x"), answer("role", "VP")},
         with([](auto &a) { a.role = "VP"; })},
        {"currency with another answer", {answer("currency_code", "USD"), answer("role", "AE")}, with([](auto &a) {
             // A currency code alone gives no answers, but it is kept once another answer such as
             // the role is present.
             a.role = "AE";
             a.currencyCode = "USD";
         })},
    };
    for (const Case &c : cases)
        EXPECT_EQ(profileAnswers(profileOf(c.answers)), c.expected) << c.label;

    EXPECT_EQ(profileAnswers({}), std::nullopt) << "no answers key";
    EXPECT_EQ(profileAnswers({{QStringLiteral("answers"), "text"}}), std::nullopt) << "not a list";
}

TEST(ProfileAnswers, StringListsOnlyFromArrays)
{
    EXPECT_EQ(jsonStringList(JSONValue::Array{"a", true, "b"}), (QStringList{"a", "b"}));
    // An empty array is a valid empty list; a value that isn't an array gives nullopt.
    EXPECT_EQ(jsonStringList(JSONValue::Array{}), QStringList());
    EXPECT_EQ(jsonStringList(JSONValue("a")), std::nullopt);
}

TEST(ProfileAnswers, RowsFormatWithTheAnswersCurrency)
{
    onboarding::OnboardingAnswers a;
    // An empty role shows as a dash, and so does the third row, which is left unset here.
    a.role = QString();
    a.sellWhat = {"SaaS", "Services"};
    a.callsPerMonth = 15;
    a.closeRate = 20;
    a.dealValue = 5000;
    a.currencyCode = "EUR";
    // The currency comes from the answers and the number format from the locale, so a US locale
    // still shows euros: €5,000.
    const QStringList english = profileRowValues(a, QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(english, (QStringList{"\u2014", "SaaS, Services", "\u2014", "15", "20%", "€5,000"}));
    const QStringList german = profileRowValues(a, QLocale(QLocale::German, QLocale::Germany));
    // German puts a no-break space before the percent sign; an ordinary space would not match.
    EXPECT_EQ(german[4], "20\u00a0%");
    // Compares just the grouped number, leaving the currency sign and its spacing to the locale
    // data.
    EXPECT_TRUE(german[5].startsWith("5.000")) << german[5].toStdString();
}

} // namespace
