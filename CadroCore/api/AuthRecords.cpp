#include "CadroCore/api/AuthRecords.h"

#include <QDebug>

namespace cadro {

QString AuthTokens::toString() const
{
    auto shown = [](const std::optional<QString> &token) {
        return token ? QStringLiteral("<redacted>") : QStringLiteral("nil");
    };
    return QStringLiteral("AuthTokens(access: %1, refresh: %2)").arg(shown(accessToken), shown(refreshToken));
}

QDebug operator<<(QDebug debug, const AuthTokens &tokens)
{
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << tokens.toString();
    return debug;
}

} // namespace cadro
