#pragma once

#include <QString>

namespace cadro {

// A failure of the account service's own input check, raised before anything is sent.
enum class AuthInputError {
    invalidEmail,
    passwordTooShort,
};

// The text the sign-up and reset forms show.
QString authInputErrorMessage(AuthInputError error);

} // namespace cadro
