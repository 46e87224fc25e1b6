/*
 * Turns whichever of the three failures an AuthError holds into the text a form shows.
 */
#include "CadroCore/account/AuthError.h"

namespace cadro {

QString AuthError::message() const
{
    if (const APIError *e = apiError())
        return e->message();
    if (const TokenStoreError *e = tokenStoreError())
        return e->message();
    return authInputErrorMessage(std::get<AuthInputError>(m_error));
}

} // namespace cadro
