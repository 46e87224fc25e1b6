#pragma once

#include "CadroCore/account/AuthInputError.h"
#include "CadroCore/api/APIError.h"
#include "CadroCore/api/TokenStore.h"

#include <QString>

#include <variant>

namespace cadro {

// The failure of a sign-up, sign-in or password reset: the REST call's APIError, the
// token store's refusal to keep the new session, or the service's own input check.
class AuthError {
public:
    AuthError(APIError error) : m_error(std::move(error)) {}
    AuthError(TokenStoreError error) : m_error(error) {}
    AuthError(AuthInputError error) : m_error(error) {}

    const APIError *apiError() const { return std::get_if<APIError>(&m_error); }
    const TokenStoreError *tokenStoreError() const { return std::get_if<TokenStoreError>(&m_error); }
    const AuthInputError *inputError() const { return std::get_if<AuthInputError>(&m_error); }

    // What the form shows.
    QString message() const;

    bool operator==(const AuthError &) const = default;

private:
    std::variant<APIError, TokenStoreError, AuthInputError> m_error;
};

} // namespace cadro
