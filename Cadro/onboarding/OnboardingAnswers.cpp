/*
 * Turns the collected answers into an audience label and a JSON profile. profilePayload pairs each
 * answer with its key and question and works out the persona at the same moment, so the label and
 * the answers in one payload agree.
 */
#include "Cadro/onboarding/OnboardingAnswers.h"

#include <QLocale>

namespace cadro::onboarding {
namespace {

JSONValue::Object answer(const char *key, const char *question, JSONValue value)
{
    return {{QStringLiteral("key"), key}, {QStringLiteral("question"), question}, {QStringLiteral("answer"), value}};
}

JSONValue::Array strings(const QStringList &list)
{
    JSONValue::Array array;
    for (const QString &text : list)
        array.append(text);
    return array;
}

} // namespace

// Runs as the initialiser of currencyCode, so a new set of answers takes the default locale in
// force when it is made.
QString OnboardingAnswers::defaultCurrencyCode()
{
    const QString code = QLocale().currencySymbol(QLocale::CurrencyIsoCode);
    return code.isEmpty() ? QStringLiteral("EUR") : code;
}

// Matches the exact stored strings; an empty or unlisted role ends in the general label. "Founder
// / CEO" with "Software / SaaS" among the products gives "SaaS Founders", without it "Founders".
// Sales managers and freelancers get the same label either way.
QString OnboardingAnswers::persona() const
{
    const bool saas = sellWhat.contains(QStringLiteral("Software / SaaS"));
    if (role == u"Founder / CEO")
        return saas ? QStringLiteral("SaaS Founders") : QStringLiteral("Founders");
    if (role == u"Sales Manager")
        return QStringLiteral("Sales Leaders");
    if (role == u"Account Executive")
        return saas ? QStringLiteral("SaaS Account Executives") : QStringLiteral("Account Executives");
    if (role == u"SDR / BDR")
        return saas ? QStringLiteral("SaaS Sales Development Reps") : QStringLiteral("Sales Development Reps");
    if (role == u"Freelancer / Consultant")
        return QStringLiteral("Consultants & Fractional Experts");
    return QStringLiteral("Sales Professionals");
}

// Unanswered questions are sent too: the role as an empty string, the lists as empty arrays and
// the numbers at their defaults.
JSONValue::Object OnboardingAnswers::profilePayload() const
{
    const JSONValue::Array answers{
        answer("role", "What best describes your role?", role),
        answer("sell_what", "What do you sell?", strings(sellWhat)),
        answer("challenges", "Where do you struggle most?", strings(challenges)),
        answer("confidence", "How confident are you on sales calls?", confidence),
        answer("calls_per_month", "How many sales calls do you have per month?", callsPerMonth),
        answer("close_rate", "How many of those calls turn into customers?", closeRate),
        answer("deal_value", "What's an average closed deal worth?", dealValue),
        answer("currency_code", "What currency are your deal values in?", currencyCode),
    };
    return {{QStringLiteral("version"), 3}, {QStringLiteral("persona"), persona()}, {QStringLiteral("answers"), answers}};
}

} // namespace cadro::onboarding
