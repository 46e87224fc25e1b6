#include "CodecFixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace cadro::json;
using namespace cadro::json::fixtures;

namespace {
QByteArray encoded(const auto &value, WriteOptions options = {})
{
    auto result = encode(value, options);
    EXPECT_TRUE(result.hasValue());
    return result ? *result : QByteArray();
}
} // namespace

TEST(JsonCodec, LenientRecordReadsSnakeAndCamelKeys)
{
    auto r = decode<LenientRecord>(R"({"title":"Hi","is_final":true,"speaker":2,"update_url":"u",
        "items":[{"label":"a","count":3}],"inner":{"label":"in"},"colour":"dark_blue",
        "counts":{"calls_per_month":12},"unknown_key":1})");
    ASSERT_TRUE(r.hasValue());
    EXPECT_EQ(r->title, "Hi");
    EXPECT_TRUE(r->isFinal);
    EXPECT_EQ(r->speaker, 2);
    EXPECT_EQ(r->updateURL, "");  // "update_url" converts to updateUrl, not updateURL
    EXPECT_EQ(r->items, (QList<Inner>{{"a", 3}}));
    EXPECT_EQ(r->inner.label, "in");
    EXPECT_EQ(r->colour, Colour::DarkBlue);
    // Keys of open maps are never converted.
    EXPECT_EQ(r->counts.value("calls_per_month"), 12);

    auto camel = decode<LenientRecord>(R"({"isFinal":true})");
    ASSERT_TRUE(camel.hasValue());
    EXPECT_TRUE(camel->isFinal);
}

TEST(JsonCodec, LenientFieldsFallBackToDefaultsOneByOne)
{
    // Every field missing, null or mistyped keeps its default; one bad key spoils nothing.
    auto r = decode<LenientRecord>(R"({"title":null,"is_final":1,"speaker":1.5,"confidence":"x",
        "note":5,"tags":["a",null],"items":[{"label":"ok"},7],"inner":"text","colour":"Red",
        "counts":{"a":"b"}})");
    ASSERT_TRUE(r.hasValue());
    EXPECT_EQ(r->title, "untitled");
    EXPECT_FALSE(r->isFinal);
    EXPECT_EQ(r->speaker, -1);
    EXPECT_EQ(r->confidence, 0.5);
    EXPECT_FALSE(r->note.has_value());
    EXPECT_EQ(r->tags, QList<QString>{"default"}); // a list unreadable in part keeps its default whole
    EXPECT_TRUE(r->items.isEmpty());
    EXPECT_EQ(r->inner, Inner{});
    EXPECT_EQ(r->colour, Colour::Red); // wire strings are case-sensitive
    EXPECT_TRUE(r->counts.isEmpty());
}

TEST(JsonCodec, RecordFailsOnlyWhenNotAnObject)
{
    for (const char *text : {"[]", "null", "\"x\"", "1", "", "{", "{\"a\":1}{}", "1,2", "<html>"})
        EXPECT_FALSE(decode<LenientRecord>(text).hasValue()) << text;
    EXPECT_TRUE(decode<LenientRecord>("{}").hasValue());
}

TEST(JsonCodec, StrictRecordRequiresItsFields)
{
    const QByteArray good = R"({"user":{"id":7,"email":"a@b","email_confirmed":true}})";
    auto ok = decode<StrictAnswer>(good);
    ASSERT_TRUE(ok.hasValue()) << ok.error().message.toStdString();
    EXPECT_EQ(ok->user.id, 7);
    EXPECT_FALSE(ok->user.createdAt.has_value());
    EXPECT_FALSE(ok->other.has_value());

    const char *bad[] = {
        R"({"user":{"email":"a@b","email_confirmed":true}})",                       // required missing
        R"({"user":{"id":null,"email":"a@b","email_confirmed":true}})",             // required null
        R"({"user":{"id":"7","email":"a@b","email_confirmed":true}})",              // mistyped
        R"({"user":{"id":7.5,"email":"a@b","email_confirmed":true}})",              // not integral
        R"({"user":{"id":1e300,"email":"a@b","email_confirmed":true}})",            // out of range
        R"({"user":{"id":7,"email":"a@b","email_confirmed":1}})",                   // number for bool
        R"({"user":{"id":7,"email":"a@b","email_confirmed":true,"created_at":3}})", // optional mistyped
        R"({"user":{"id":7,"email":"a@b","email_confirmed":true,"extras":[]}})",    // defaulted mistyped
        R"({"user":{"id":7,"email":"a@b","email_confirmed":true},"other":{}})",     // nested failure
        R"({})",
    };
    for (const char *text : bad)
        EXPECT_FALSE(decode<StrictAnswer>(text).hasValue()) << text;

    auto nulls = decode<StrictAnswer>(
        R"({"user":{"id":7,"email":"","email_confirmed":false,"created_at":null,"extras":null},"other":null})");
    EXPECT_TRUE(nulls.hasValue());
}

TEST(JsonCodec, EncoderWritesSnakeCaseInDeclarationOrderAndOmitsAbsentOptionals)
{
    StrictUser user{7, "a/b@c", true, std::nullopt, {{"calls_per_month", "12"}}};
    EXPECT_EQ(encoded(user), R"({"id":7,"email":"a\/b@c","email_confirmed":true,"extras":{"calls_per_month":"12"}})");
    user.createdAt = "2025";
    EXPECT_EQ(encoded(user, {.sortedKeys = true}),
              R"({"created_at":"2025","email":"a\/b@c","email_confirmed":true,"extras":{"calls_per_month":"12"},"id":7})");
}

TEST(JsonCodec, WriterEscapesAndFormatsNumbers)
{
    LenientRecord r;
    r.title = QStringLiteral("q\"\\\n\t\x01 é");
    r.confidence = 0.1;
    r.tags = {};
    const QByteArray json = encoded(r);
    EXPECT_TRUE(json.startsWith(R"({"title":"q\"\\\n\t\u0001 )" "\xc3\xa9" R"(","is_final":false,"speaker":-1,"confidence":0.1,)"))
        << json.toStdString();
    auto back = decode<LenientRecord>(json);
    ASSERT_TRUE(back.hasValue());
    EXPECT_EQ(back->title, r.title);

    r.confidence = std::nan("");
    EXPECT_FALSE(encode(r).hasValue()); // JSON cannot hold NaN: encoding fails rather than lying
}

namespace {
// An id that some answers send as a number: text, or an integral number as its digits.
struct NumberedId {
    QString id;
    std::optional<QString> alias;
    QString name;
    static constexpr auto jsonReading = Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{field("id", &NumberedId::id, Accept::IntegerAsText),
                          field("alias", &NumberedId::alias, Accept::IntegerAsText),
                          CADRO_JSON_FIELD(NumberedId, name)};
    }
};
} // namespace

TEST(JsonCodec, IntegerAsTextTakesOnlyIntegralNumbersAsDigits)
{
    struct Case {
        const char *json;
        QString id;
        std::optional<QString> alias;
    };
    const Case cases[] = {
        {R"({"id":"a7","alias":"x"})", "a7", QString("x")},
        {R"({"id":42,"alias":-3})", "42", QString("-3")},
        {R"({"id":4.5,"alias":1e300})", "", std::nullopt},
        {R"({"id":true,"alias":null})", "", std::nullopt},
        {R"({"id":[1]})", "", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto r = decode<NumberedId>(c.json);
        ASSERT_TRUE(r.hasValue());
        EXPECT_EQ(r->id, c.id);
        EXPECT_EQ(r->alias, c.alias);
    }
    // Other text fields still take strings only.
    EXPECT_EQ(decode<NumberedId>(R"({"name":5})")->name, "");
    // Written as text.
    EXPECT_EQ(encoded(NumberedId{"42", std::nullopt, "n"}), R"({"id":"42","name":"n"})");
}

TEST(JsonCodec, IntegersOnlyFromWholeNumbersWithin64Bits)
{
    const std::pair<const char *, std::optional<qint64>> cases[] = {
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9223372036854775808", std::nullopt},
        {"1e300", std::nullopt},
        {"12.5", std::nullopt},
        {"12.0", 12},
        {"1e2", 100},
        {"-0", 0},
        {"\"12\"", std::nullopt},
        {"true", std::nullopt},
    };
    for (const auto &[text, expected] : cases) {
        const auto read = decode<qint64>(text);
        EXPECT_EQ(read.hasValue() ? std::optional(*read) : std::nullopt, expected) << text;
    }
    // A narrower field takes only what fits it.
    EXPECT_FALSE(decode<int>("2147483648").hasValue());
    EXPECT_EQ(decode<int>("-2147483648").value(), std::numeric_limits<int>::min());
}

TEST(JsonCodec, FieldsUnderANestedKey)
{
    const auto read = [](const char *text) { return decode<Scored>(text).value(); };
    EXPECT_EQ(read(R"({"total":1,"score_parts":{"first":2,"second_part":3,"other":4}})").secondPart, 3);
    EXPECT_EQ(read(R"({"scoreParts":{"first":2}})").first, 2);
    // One unreadable inner field keeps its own default; the others are read.
    const Scored mixed = read(R"({"score_parts":{"first":"2","second_part":3}})");
    EXPECT_EQ(mixed.first, 0);
    EXPECT_EQ(mixed.secondPart, 3);
    // No object under the key: every inner field keeps its default, the rest is read.
    for (const char *parts : {"null", "[1]", "5", "\"x\""}) {
        const Scored r = read(QByteArray(R"({"total":9,"score_parts":)") + parts + "}");
        EXPECT_EQ(r.total, 9) << parts;
        EXPECT_EQ(r.first, 0) << parts;
        EXPECT_EQ(r.secondPart, 7) << parts;
    }
    // The keys at the top level are not the nested ones.
    EXPECT_EQ(read(R"({"first":2,"second_part":3})").secondPart, 7);
    Scored written;
    written.first = 2;
    EXPECT_EQ(encoded(written), R"({"total":0,"score_parts":{"first":2,"second_part":7}})");

    // In a strict record the nested object's fields follow the strict rule.
    EXPECT_EQ(decode<StrictScored>(R"({"parts":{"first":1}})").value().first, 1);
    for (const char *text : {R"({})", R"({"parts":[]})", R"({"parts":{"second":2}})", R"({"parts":{"first":1,"second":"2"}})"})
        EXPECT_FALSE(decode<StrictScored>(text).hasValue()) << text;
}

TEST(JsonCodec, RawCopyKeepsTheWholeObjectAsReceived)
{
    const Scored r = decode<Scored>(R"({"total":3,"Odd_Key":2,"score_parts":4})").value();
    EXPECT_EQ(r.raw, (QMap<QString, qint64>{{"total", 3}, {"Odd_Key", 2}, {"score_parts", 4}}));
    // When the whole object cannot be read as the copy's type, the copy keeps its default
    // and the named fields stand as read.
    const Scored mixed = decode<Scored>(R"({"total":3,"other":1.5})").value();
    EXPECT_EQ(mixed.total, 3);
    EXPECT_TRUE(mixed.raw.isEmpty());
}
