#pragma once

#include "CadroCore/account/AuthInputError.h"
#include "CadroCore/common/Expected.h"

#include <QString>

namespace cadro {

// The local checks of sign-up and of a new password. Input is checked exactly as typed:
// nothing is trimmed or normalised.
namespace CredentialRules {

inline constexpr qsizetype minimumPasswordLength = 6;

// User-perceived characters (extended grapheme clusters): an emoji with modifiers or a
// letter with combining marks counts once.
qsizetype characterCount(const QString &text);

// The e-mail is tested first, so input with both faults reports invalidEmail.
Expected<void, AuthInputError> validateCredentials(const QString &email, const QString &password);

Expected<void, AuthInputError> validateNewPassword(const QString &password);

// A name without the spaces and tabs (Unicode space separators) at either end; line
// breaks are not padding and stay.
QString trimmedName(const QString &name);

} // namespace CredentialRules
} // namespace cadro
