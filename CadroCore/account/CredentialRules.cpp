/*
 * Checks sign-up input locally and trims names on a copy. The full check tests the e-mail, then
 * defers to the new-password check, which measures length in graphemes, not UTF-16 units.
 */
#include "CadroCore/account/CredentialRules.h"

#include <QTextBoundaryFinder>

namespace cadro::CredentialRules {

qsizetype characterCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // Each boundary closes one grapheme: "ab" gives 1, 2, then -1, so the count is 2.
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

Expected<void, AuthInputError> validateNewPassword(const QString &password)
{
    if (characterCount(password) < minimumPasswordLength)
        return Unexpected{AuthInputError::passwordTooShort};
    return {};
}

Expected<void, AuthInputError> validateCredentials(const QString &email, const QString &password)
{
    if (!email.contains(QLatin1Char('@')))
        return Unexpected{AuthInputError::invalidEmail};
    return validateNewPassword(password);
}

QString trimmedName(const QString &name)
{
    // Tab is a control character in Unicode, not Separator_Space, so it needs its own test.
    const auto isPadding = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && isPadding(name[begin]))
        ++begin;
    while (end > begin && isPadding(name[end - 1]))
        --end;
    return name.mid(begin, end - begin);
}

} // namespace cadro::CredentialRules
