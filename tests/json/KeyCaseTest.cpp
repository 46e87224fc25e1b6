/*
 * Checks the two key conversions against tables of input and expected output. They are not
 * inverses: updateURL becomes update_url, while a key of that shape comes back with only the first
 * letter of each later word raised.
 */
#include "CadroCore/json/KeyCase.h"

#include <gtest/gtest.h>

using namespace cadro::json;

TEST(KeyCase, FieldNamesBecomeSnakeCase)
{
    // A run of capitals is one word, and its last letter opens the next word if a small letter
    // follows: myURLValue splits into my, URL and Value.
    const std::pair<const char *, const char *> cases[] = {
        {"refreshToken", "refresh_token"}, {"id", "id"},           {"updateURL", "update_url"},
        {"myURLValue", "my_url_value"},    {"isFinal", "is_final"}, {"retryAfterMs", "retry_after_ms"},
        {"signalID", "signal_id"},         {"a", "a"},             {"", ""},
    };
    for (const auto &[field, key] : cases)
        EXPECT_EQ(toSnakeCase(QString::fromLatin1(field)), QString::fromLatin1(key)) << field;
}

TEST(KeyCase, WireKeysBecomeFieldNames)
{
    // Underscores at the ends stay and repeated ones inside collapse: _a_b_ gives _aB_ and a__b
    // gives aB.
    const std::pair<const char *, const char *> cases[] = {
        {"is_final", "isFinal"},       {"isFinal", "isFinal"},         {"correlation_id", "correlationId"},
        {"_private", "_private"},      {"_a_b_", "_aB_"},              {"a__b", "aB"},
        {"URL_VALUE", "urlValue"},     {"calls_per_month", "callsPerMonth"}, {"___", "___"},
        {"", ""},                      {"x_y", "xY"},
        {"DURATION_SECONDS", "durationSeconds"}, {"durationSeconds", "durationSeconds"},
    };
    for (const auto &[key, field] : cases)
        EXPECT_EQ(fromSnakeCase(QString::fromLatin1(key)), QString::fromLatin1(field)) << key;
}
