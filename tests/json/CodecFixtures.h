/*
 * Each record lists its members in a static jsonFields() tuple, which gives the codec the keys to
 * read and write, and picks a rule for bad input with jsonReading. A lenient record keeps a
 * member's initialiser when its key is missing, null or of the wrong type; a strict one fails the
 * whole decode. Keys inside open maps stay as they are, while field names are converted between
 * camel and snake case.
 */
#pragma once

#include "CadroCore/json/JsonCodec.h"

// Records that exercise every feature of the codec; shared by the tests and the fuzzer.
namespace cadro::json::fixtures {

enum class Colour { Red, DarkBlue };

struct Inner {
    QString label;
    qint64 count = 0;
    static constexpr auto jsonReading = Reading::Lenient;
    static auto jsonFields() { return std::tuple{CADRO_JSON_FIELD(Inner, label), CADRO_JSON_FIELD(Inner, count)}; }
    bool operator==(const Inner &) const = default;
};

// The non-empty defaults let a kept default be told from a cleared field: {"speaker":1.5} leaves
// -1, not 0, and {"tags":["a",null]} leaves the one tag "default".
struct LenientRecord {
    QString title = QStringLiteral("untitled");
    bool isFinal = false;
    int speaker = -1;
    double confidence = 0.5;
    std::optional<QString> note;
    QList<QString> tags{QStringLiteral("default")};
    QList<Inner> items;
    Inner inner;
    Colour colour = Colour::Red;
    QMap<QString, qint64> counts;
    QString updateURL;
    static constexpr auto jsonReading = Reading::Lenient;
    static auto jsonFields()
    {
        // The order here is the order in which keys are written, unless sortedKeys is set. A
        // member left out of the tuple is unknown to the codec.
        return std::tuple{CADRO_JSON_FIELD(LenientRecord, title), CADRO_JSON_FIELD(LenientRecord, isFinal),
                          CADRO_JSON_FIELD(LenientRecord, speaker), CADRO_JSON_FIELD(LenientRecord, confidence),
                          CADRO_JSON_FIELD(LenientRecord, note), CADRO_JSON_FIELD(LenientRecord, tags),
                          CADRO_JSON_FIELD(LenientRecord, items), CADRO_JSON_FIELD(LenientRecord, inner),
                          CADRO_JSON_FIELD(LenientRecord, colour), CADRO_JSON_FIELD(LenientRecord, counts),
                          CADRO_JSON_FIELD(LenientRecord, updateURL)};
    }
};

struct StrictUser {
    qint64 id = 0;
    QString email;
    bool emailConfirmed = false;
    std::optional<QString> createdAt;
    QMap<QString, QString> extras;
    static constexpr auto jsonReading = Reading::Strict;
    static auto jsonFields()
    {
        // Extras may be missing or null because it is marked Defaulted, and createdAt because it
        // is an optional. A value of the wrong type still fails the record: "extras":[] is
        // refused.
        return std::tuple{CADRO_JSON_FIELD(StrictUser, id), CADRO_JSON_FIELD(StrictUser, email),
                          CADRO_JSON_FIELD(StrictUser, emailConfirmed), CADRO_JSON_FIELD(StrictUser, createdAt),
                          field("extras", &StrictUser::extras, Presence::Defaulted)};
    }
};

// A missing or null "other" gives an empty optional, but {} is refused, since it lacks the fields
// that StrictUser requires.
struct StrictAnswer {
    StrictUser user;
    std::optional<StrictUser> other;
    static constexpr auto jsonReading = Reading::Strict;
    static auto jsonFields() { return std::tuple{CADRO_JSON_FIELD(StrictAnswer, user), CADRO_JSON_FIELD(StrictAnswer, other)}; }
};

// Fields under a nested key, and the whole object kept as received.
struct Scored {
    qint64 total = 0;
    qint64 first = 0;
    // Not zero, so a test can see that this default survives when "score_parts" is null or no
    // object.
    qint64 secondPart = 7;
    // Filled whole or not at all: with {"total":3,"other":1.5} it stays empty because 1.5 is no
    // integer, while total is still 3.
    QMap<QString, qint64> raw;
    static constexpr auto jsonReading = Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(Scored, total),
                          under("scoreParts", CADRO_JSON_FIELD(Scored, first), CADRO_JSON_FIELD(Scored, secondPart)),
                          rawCopy(&Scored::raw)};
    }
    bool operator==(const Scored &) const = default;
};

struct StrictScored {
    qint64 first = 0;
    std::optional<qint64> second;
    static constexpr auto jsonReading = Reading::Strict;
    static auto jsonFields()
    {
        return std::tuple{under("parts", CADRO_JSON_FIELD(StrictScored, first), CADRO_JSON_FIELD(StrictScored, second))};
    }
};

} // namespace cadro::json::fixtures

// Stands outside namespace fixtures because a template can be specialised only in a namespace that
// encloses it. It must be seen before the codec is instantiated for Colour.
template <>
struct cadro::json::EnumStrings<cadro::json::fixtures::Colour> {
    static constexpr std::array values{std::pair{fixtures::Colour::Red, "red"},
                                       std::pair{fixtures::Colour::DarkBlue, "dark_blue"}};
};
