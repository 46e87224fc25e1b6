/*
 * Turns the answers array of a stored conversation profile into OnboardingAnswers, and those
 * answers into the texts of the profile rows. profileAnswers checks the shape of each element and
 * hands its key and answer to apply, which picks the field and converts the value. Elements it
 * cannot use are skipped, so one bad entry does not lose the rest.
 */
#include "Cadro/settings/ProfileAnswers.h"

#include <cmath>
#include <limits>

namespace cadro::settings {
namespace {

const QString kEmDash = QStringLiteral("\u2014");

// Only empty text gets the dash; text made of spaces is shown as it is.
QString orDash(const QString &text) { return text.isEmpty() ? kEmDash : text; }

// Applies one element's answer; false when the key is unknown or the answer unusable.
bool apply(onboarding::OnboardingAnswers &answers, const QString &key, const JSONValue &answer)
{
    if (key == u"role" || key == u"currency_code") {
        if (!answer.isString())
            return false;
        (key == u"role" ? answers.role : answers.currencyCode) = answer.toString();
        return true;
    }
    // jsonStringList drops elements that are not strings, so an array holding none of them still
    // counts as an answer and stores an empty list.
    if (key == u"sell_what" || key == u"challenges") {
        const std::optional<QStringList> list = jsonStringList(answer);
        if (!list)
            return false;
        (key == u"sell_what" ? answers.sellWhat : answers.challenges) = *list;
        return true;
    }
    // The key picks the field to write, and a null pointer marks an unknown key. The field is
    // written only after the value converts, so an unusable answer leaves it as it was.
    qint64 *number = key == u"confidence"        ? &answers.confidence
                     : key == u"calls_per_month" ? &answers.callsPerMonth
                     : key == u"close_rate"      ? &answers.closeRate
                     : key == u"deal_value"      ? &answers.dealValue
                                                 : nullptr;
    if (!number)
        return false;
    const std::optional<qint64> value = truncatedInteger(answer);
    if (!value)
        return false;
    *number = *value;
    return true;
}

} // namespace

std::optional<qint64> truncatedInteger(const JSONValue &value)
{
    if (!value.isNumber())
        return std::nullopt;
    // Truncation goes toward zero: 12.9 gives 12 and -12.9 gives -12. The range is checked before
    // the cast because converting an out-of-range double to qint64 is undefined.
    const double truncated = std::trunc(value.toDouble());
    // 2^63 is exactly representable; every double below it and at or above -2^63 fits.
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(truncated) || truncated >= limit || truncated < -limit)
        return std::nullopt;
    return qint64(truncated);
}

std::optional<QStringList> jsonStringList(const JSONValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList strings;
    for (const JSONValue &element : value.toArray())
        if (element.isString())
            strings.append(element.toString());
    return strings;
}

std::optional<onboarding::OnboardingAnswers> profileAnswers(const JSONValue::Object &conversationProfile)
{
    // A missing list, or one that is not an array, gives the same empty result as a list with no
    // usable answer.
    const auto list = conversationProfile.constFind(QStringLiteral("answers"));
    if (list == conversationProfile.constEnd() || !list->isArray())
        return std::nullopt;

    onboarding::OnboardingAnswers answers;
    bool tookAnswer = false;
    // Elements are applied in order, so when a key appears twice the later usable answer wins.
    for (const JSONValue &element : list->toArray()) {
        if (!element.isObject())
            continue;
        const JSONValue::Object object = element.toObject();
        const auto key = object.constFind(QStringLiteral("key"));
        const auto answer = object.constFind(QStringLiteral("answer"));
        if (key == object.constEnd() || !key->isString() || answer == object.constEnd())
            continue;
        // apply runs first, so a currency code is stored even though it does not count toward
        // tookAnswer. It is returned once another answer is taken.
        if (apply(answers, key->toString(), *answer) && key->toString() != u"currency_code")
            tookAnswer = true;
    }
    // A currency code alone says nothing about how the user sells.
    if (!tookAnswer)
        return std::nullopt;
    return answers;
}

const QStringList &profileRowLabels()
{
    // The labels match profileRowValues by position, so a row added, removed or moved here needs
    // the same change there.
    static const QStringList labels{QStringLiteral("Role"),           QStringLiteral("What you sell"),
                                    QStringLiteral("Challenges"),     QStringLiteral("Calls per month"),
                                    QStringLiteral("Close rate"),     QStringLiteral("Average deal value")};
    return labels;
}

QStringList profileRowValues(const onboarding::OnboardingAnswers &answers, const QLocale &locale)
{
    // The close rate and the deal value are both formatted through this object, with the currency
    // code from the answers and the caller's locale.
    const onboarding::Money money{answers.currencyCode, locale};
    // Several items are joined into one text, such as "A, B", and an empty list becomes the dash.
    // The three numbers have no such fallback, so an unanswered one shows whatever value the
    // answers hold.
    return {orDash(answers.role),
            orDash(answers.sellWhat.join(QStringLiteral(", "))),
            orDash(answers.challenges.join(QStringLiteral(", "))),
            QString::number(answers.callsPerMonth),
            money.percent(answers.closeRate),
            money.format(answers.dealValue)};
}

} // namespace cadro::settings
