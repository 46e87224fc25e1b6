#pragma once

#include "CadroCore/api/JSONValue.h"
#include "CadroCore/onboarding/OnboardingAnswers.h"

#include <QStringList>

#include <optional>

namespace cadro::settings {

// The onboarding answers as the server keeps them in the conversation profile: a list
// under "answers" of objects with a "key" and an "answer". Each element whose key is known
// and whose answer has the right JSON type overwrites its field of the default answers (a
// later element with the same key wins); anything else is skipped. A number becomes an
// integer by truncation toward zero; one that is not finite or does not fit skips its
// element. None when no element other than the currency code was taken.
std::optional<onboarding::OnboardingAnswers> profileAnswers(const JSONValue::Object &conversationProfile);

// The string elements of a JSON array in order, others skipped; none for a non-array.
std::optional<QStringList> jsonStringList(const JSONValue &value);

// The integer a JSON number stands for, truncated toward zero; none when it is not a
// finite number inside the range of qint64.
std::optional<qint64> truncatedInteger(const JSONValue &value);

// The values of the profile card's rows, in the order of profileRowLabels(): role, what
// the user sells, challenges, calls per month, close rate and average deal value, with an
// em dash for an empty text or list, and the amounts in the answers' currency.
QStringList profileRowValues(const onboarding::OnboardingAnswers &answers, const QLocale &locale = QLocale());
const QStringList &profileRowLabels();

} // namespace cadro::settings
