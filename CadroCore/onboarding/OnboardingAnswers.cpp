/*
 * Derives an audience label from the answers, builds the profile sent to the server, and converts
 * the answers to and from their stored JSON. The profile and the stored form are separate formats:
 * the profile is put together by hand with its own snake_case keys and includes the derived
 * persona, while the stored form follows the field list of the struct.
 */
#include "CadroCore/onboarding/OnboardingAnswers.h"

namespace cadro::onboarding {

QString OnboardingAnswers::persona() const
{
    struct Persona {
        const char *role;
        const char *base;
        const char *software;
    };
    // Roles are matched by their exact stored text, so these strings must stay equal to the values
    // in roleOptions. Where the software form repeats the base form, the products make no
    // difference.
    static constexpr Persona personas[] = {
        {"Founder / CEO", "Founders", "SaaS Founders"},
        {"Sales Manager", "Sales Leaders", "Sales Leaders"},
        {"Account Executive", "Account Executives", "SaaS Account Executives"},
        {"SDR / BDR", "Sales Development Reps", "SaaS Sales Development Reps"},
        {"Freelancer / Consultant", "Consultants & Fractional Experts", "Consultants & Fractional Experts"},
    };
    const bool sellsSoftware = sellWhat.contains(QStringLiteral("Software / SaaS"));
    for (const Persona &p : personas)
        if (role == QLatin1StringView(p.role))
            return QString::fromLatin1(sellsSoftware ? p.software : p.base);
    // Reached for "Other", for an empty role and for a stored value that is not in the table.
    return QStringLiteral("Sales Professionals");
}

JSONValue::Object OnboardingAnswers::profilePayload() const
{
    // An empty selection becomes an empty array, so the answer entry is still present.
    const auto strings = [](const QStringList &list) {
        JSONValue::Array array;
        for (const QString &s : list)
            array.append(JSONValue(s));
        return JSONValue(array);
    };
    const auto answer = [](const char *key, const char *question, JSONValue value) {
        return JSONValue(JSONValue::Object{{QStringLiteral("key"), JSONValue(key)},
                                           {QStringLiteral("question"), JSONValue(question)},
                                           {QStringLiteral("answer"), std::move(value)}});
    };
    // Integers go out as reals: the shared JSON value holds every number as a double.
    const JSONValue::Array answers{
        answer("role", "What best describes your role?", JSONValue(role)),
        answer("sell_what", "What do you sell?", strings(sellWhat)),
        answer("challenges", "Where do you struggle most?", strings(challenges)),
        answer("confidence", "How confident are you on sales calls?", JSONValue(double(confidence))),
        answer("calls_per_month", "How many sales calls do you have per month?", JSONValue(double(callsPerMonth))),
        answer("close_rate", "How many of those calls turn into customers?", JSONValue(double(closeRate))),
        answer("deal_value", "What's an average closed deal worth?", JSONValue(double(dealValue))),
        answer("currency_code", "What currency are your deal values in?", JSONValue(currencyCode)),
    };
    // The persona is worked out at the time of the call, so it matches the role and products in
    // this same payload. With "Founder / CEO" and "Software / SaaS" chosen it is "SaaS Founders".
    return JSONValue::Object{{QStringLiteral("version"), JSONValue(3.0)},
                             {QStringLiteral("persona"), JSONValue(persona())},
                             {QStringLiteral("answers"), JSONValue(answers)}};
}

QByteArray encodeAnswers(const OnboardingAnswers &answers)
{
    json::WriteOptions options;
    // Keeps the keys as the member names, such as "sellWhat"; stored data written under other keys
    // would be refused by the strict reading.
    options.fieldNameKeys = true;
    auto written = json::encode(answers, options);
    // A failed encoding is reported only as an empty byte array.
    return written ? *written : QByteArray();
}

std::optional<OnboardingAnswers> decodeAnswers(const QByteArray &stored)
{
    auto decoded = json::decode<OnboardingAnswers>(stored);
    // The error detail is dropped: the caller gets either a complete set of answers or none, never
    // a partly filled one.
    if (!decoded)
        return std::nullopt;
    return std::move(*decoded);
}

} // namespace cadro::onboarding
