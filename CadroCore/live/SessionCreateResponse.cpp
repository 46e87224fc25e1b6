/*
 * Renders a create answer as text, filled in one pass so that a "%2" inside the id stays literal.
 */
#include "CadroCore/live/SessionCreateResponse.h"

namespace cadro {

QString SessionCreateResponse::description() const
{
    return QStringLiteral("SessionCreateResponse(id: %1, wsToken: %2, startedAt: %3, language: %4)")
        .arg(id, wsToken ? Redacted::description() : QStringLiteral("nil"),
             startedAt.value_or(QStringLiteral("nil")), language.language);
}

} // namespace cadro
