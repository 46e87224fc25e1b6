/*
 * Gives each failed input check its fixed English text; a value outside the enum gives an empty
 * string.
 */
#include "CadroCore/account/AuthInputError.h"

namespace cadro {

QString authInputErrorMessage(AuthInputError error)
{
    switch (error) {
    case AuthInputError::invalidEmail:
        return QStringLiteral("Enter a valid email address.");
    case AuthInputError::passwordTooShort:
        return QStringLiteral("Password must be at least 6 characters.");
    }
    return {};
}

} // namespace cadro
