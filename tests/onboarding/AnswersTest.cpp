/*
 * Checks how onboarding answers get their defaults, survive a round trip through stored JSON, and
 * turn into a persona and a profile payload. Decoding is all or nothing: one missing or mistyped
 * member refuses the record, while an unknown extra member is ignored. The persona is derived from
 * the role and the products sold, and the payload carries it next to the eight answers. Default
 * answers read the process-wide QLocale when they are constructed, so tests that depend on the
 * currency swap that locale first. The last test covers the labels shown for stored values and
 * their fallbacks.
 */
#include "CadroCore/onboarding/OnboardingAnswers.h"
#include "CadroCore/onboarding/OnboardingOptions.h"
#include "CadroCore/onboarding/OnboardingText.h"
#include "tests/support/QtPrinters.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <gtest/gtest.h>

using namespace cadro::onboarding;
using cadro::JSONValue;

namespace {

// Builds answers under a chosen default locale and puts the old one back.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale &locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(m_saved); }

private:
    // A default-constructed QLocale copies the current default, and members are initialised before
    // the constructor body runs. This therefore holds the old locale by the time setDefault
    // replaces it.
    QLocale m_saved;
};

// A complete, valid record. The refusal cases change one member of it at a time, so a refusal has
// a single cause.
const QByteArray fullStored = R"({"role":"Sales Manager","sellWhat":["Products","Other"],"challenges":[],
    "confidence":70,"callsPerMonth":40,"closeRate":25,"dealValue":12000,"currencyCode":"GBP"})";

// Undefined removes the member; other values replace or add it. Null is inserted as a real null,
// which lets the table tell a null member from a missing one.
QByteArray withMember(const QString &name, const QJsonValue &value)
{
    QJsonObject object = QJsonDocument::fromJson(fullStored).object();
    if (value.isUndefined())
        object.remove(name);
    else
        object.insert(name, value);
    return QJsonDocument(object).toJson();
}

} // namespace

// The C locale has no currency of its own, so it shows the fallback to EUR.
TEST(OnboardingAnswers, DefaultsTakeTheLocalesCurrencyOrEuro)
{
    const struct {
        QLocale locale;
        QString currency;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "USD"},
        {QLocale(QLocale::Japanese, QLocale::Japan), "JPY"},
        {QLocale::c(), "EUR"},
    };
    for (const auto &c : cases) {
        // Must stand before the answers, which pick up their currency on construction.
        LocaleScope scope(c.locale);
        const OnboardingAnswers answers;
        EXPECT_EQ(answers.currencyCode, c.currency) << c.locale.name().toStdString();
        EXPECT_EQ(answers.role, "");
        EXPECT_TRUE(answers.sellWhat.isEmpty() && answers.challenges.isEmpty());
        EXPECT_EQ(answers.confidence, 50);
        EXPECT_EQ(answers.callsPerMonth, 15);
        EXPECT_EQ(answers.closeRate, 20);
        EXPECT_EQ(answers.dealValue, 5000);
    }
}

TEST(OnboardingAnswers, StoredFormKeepsFieldNamesAndReadsBack)
{
    const auto decoded = decodeAnswers(fullStored);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->sellWhat, QStringList({"Products", "Other"}));
    EXPECT_EQ(decoded->dealValue, 12000);
    EXPECT_EQ(decoded->currencyCode, "GBP");

    const QJsonObject written = QJsonDocument::fromJson(encodeAnswers(*decoded)).object();
    // QJsonObject returns its keys sorted, so the list is alphabetical and says nothing about the
    // order of the fields in the struct.
    EXPECT_EQ(written.keys(), QStringList({"callsPerMonth", "challenges", "closeRate", "confidence", "currencyCode",
                                           "dealValue", "role", "sellWhat"}));
    // An empty list is written too: all eight members always are.
    EXPECT_TRUE(written.value("challenges").isArray());
    // Compares two optionals, so a failed second decoding would count as a difference.
    EXPECT_EQ(decodeAnswers(encodeAnswers(*decoded)), decoded);
}

TEST(OnboardingAnswers, StrictReadingRefusesTheWholeRecord)
{
    // Nothing is converted or rounded: "5000" as text and 12.5 are both refused for the deal
    // value, and one number among the products spoils the whole list.
    const struct {
        const char *what;
        QByteArray stored;
    } refused[] = {
        {"missing currency", withMember("currencyCode", QJsonValue::Undefined)},
        {"missing role", withMember("role", QJsonValue::Undefined)},
        {"deal value as text", withMember("dealValue", "5000")},
        {"deal value with a fraction", withMember("dealValue", 12.5)},
        {"confidence null", withMember("confidence", QJsonValue::Null)},
        {"products as text", withMember("sellWhat", "Products")},
        {"a product that is a number", withMember("sellWhat", QJsonArray{"Products", 3})},
        {"not JSON", "{\"role\":"},
        {"not an object", "[1,2]"},
        {"empty", ""},
    };
    for (const auto &c : refused)
        EXPECT_FALSE(decodeAnswers(c.stored)) << c.what;

    // A member the code does not know must not cost the user the rest of the record.
    const auto extra = decodeAnswers(withMember("favouriteColour", "teal"));
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->role, "Sales Manager");
}

TEST(OnboardingAnswers, PersonaFollowsRoleAndSoftware)
{
    // Matching is exact and case-sensitive. "founder / ceo" falls through to the general persona,
    // while "software / saas" merely loses the SaaS prefix. The software entry may stand anywhere
    // in the list, and some roles, such as Sales Manager, have no SaaS variant.
    const struct {
        QString role;
        QStringList sells;
        QString persona;
    } cases[] = {
        {"Founder / CEO", {}, "Founders"},
        {"Founder / CEO", {"Products", "Software / SaaS"}, "SaaS Founders"},
        {"Sales Manager", {"Software / SaaS"}, "Sales Leaders"},
        {"Account Executive", {"Software / SaaS"}, "SaaS Account Executives"},
        {"SDR / BDR", {}, "Sales Development Reps"},
        {"SDR / BDR", {"Software / SaaS"}, "SaaS Sales Development Reps"},
        {"Freelancer / Consultant", {"Software / SaaS"}, "Consultants & Fractional Experts"},
        {"founder / ceo", {}, "Sales Professionals"},
        {"Account Executive", {"software / saas"}, "Account Executives"},
        {"Other", {"Software / SaaS"}, "Sales Professionals"},
        {"", {}, "Sales Professionals"},
    };
    for (const auto &c : cases) {
        OnboardingAnswers answers;
        answers.role = c.role;
        answers.sellWhat = c.sells;
        EXPECT_EQ(answers.persona(), c.persona) << c.role.toStdString();
    }
}

TEST(OnboardingAnswers, DefaultPayloadByteForByte)
{
    // Pins the currency to EUR whatever the machine's locale is. The numbers must come out
    // ungrouped under German settings too: 5000, not 5.000.
    LocaleScope scope(QLocale(QLocale::German, QLocale::Germany));
    const OnboardingAnswers answers;
    cadro::json::WriteOptions sorted;
    // Sorted keys make the bytes predictable. Sorting touches object members only, so the answers
    // array keeps the order of the questions.
    sorted.sortedKeys = true;
    const auto written = cadro::json::encode(JSONValue(answers.profilePayload()), sorted);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written,
              QByteArray(R"({"answers":[)"
                         R"({"answer":"","key":"role","question":"What best describes your role?"},)"
                         R"({"answer":[],"key":"sell_what","question":"What do you sell?"},)"
                         R"({"answer":[],"key":"challenges","question":"Where do you struggle most?"},)"
                         R"({"answer":50,"key":"confidence","question":"How confident are you on sales calls?"},)"
                         R"({"answer":15,"key":"calls_per_month","question":"How many sales calls do you have per month?"},)"
                         R"({"answer":20,"key":"close_rate","question":"How many of those calls turn into customers?"},)"
                         R"({"answer":5000,"key":"deal_value","question":"What's an average closed deal worth?"},)"
                         R"({"answer":"EUR","key":"currency_code","question":"What currency are your deal values in?"}],)"
                         R"("persona":"Sales Professionals","version":3})"));
}

TEST(OnboardingAnswers, PayloadCarriesStoredValuesInOrderAsReals)
{
    OnboardingAnswers answers;
    answers.role = "Founder / CEO";
    answers.sellWhat = {"Real estate", "Software / SaaS"};
    answers.challenges = {"Following up"};
    answers.dealValue = 250000;
    const JSONValue::Object payload = answers.profilePayload();
    EXPECT_EQ(payload.value("persona"), JSONValue("SaaS Founders"));
    const JSONValue::Array items = payload.value("answers").toArray();
    // Guards the fixed indexes below. By the order in the payload test above, 1 is sell_what and 6
    // is deal_value.
    ASSERT_EQ(items.size(), 8);
    // The products keep the order in which they were chosen.
    EXPECT_EQ(items[1].toObject().value("answer"), JSONValue(JSONValue::Array{"Real estate", "Software / SaaS"}));
    EXPECT_TRUE(items[6].toObject().value("answer").isNumber());
    EXPECT_EQ(items[6].toObject().value("answer").toDouble(), 250000.0);
    // The version must be of kind Number, even though it is written as a plain 3.
    EXPECT_EQ(payload.value("version").kind(), JSONValue::Kind::Number);
}

// Roles and products share one catch-all text, roleOther, whereas challenges fall back to
// challengeUnsure. An unknown, empty or differently cased value gets a label and not an empty
// string.
TEST(OnboardingOptions, LabelsFallBackToTheCatchAllOfTheirList)
{
    EXPECT_EQ(onboardingRoleLabel("SDR / BDR"), onboardingText("roleSdr"));
    EXPECT_EQ(onboardingRoleLabel(""), onboardingText("roleOther"));
    EXPECT_EQ(onboardingRoleLabel("sdr / bdr"), onboardingText("roleOther"));
    EXPECT_EQ(onboardingSellLabel("Other"), onboardingRoleLabel("Other"));
    EXPECT_EQ(onboardingSellLabel("Real estate"), onboardingText("sellRealEstate"));
    EXPECT_EQ(onboardingSellLabel("Boats"), onboardingText("roleOther"));
    EXPECT_EQ(onboardingChallengeLabel("Handling objections"), onboardingText("challengeObjections"));
    EXPECT_EQ(onboardingChallengeLabel("Everything"), onboardingText("challengeUnsure"));
}
