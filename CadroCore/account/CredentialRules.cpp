#include "CadroCore/account/CredentialRules.h"

#include <QTextBoundaryFinder>

namespace cadro::CredentialRules {

qsizetype characterCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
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

} // namespace cadro::CredentialRules
