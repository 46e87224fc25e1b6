// Feeds arbitrary bytes to the readers of the sign-in with Google, the first byte choosing
// which: an ID token's claims, the browser's callback query on the loopback port and the
// token answer. A read may refuse; it must never crash, hang or leak, and what it gives
// must hold together.
#include "CadroCore/account/GoogleAnswer.h"
#include "CadroCore/account/IdentityToken.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace cadro;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void claims(const QString &token)
{
    const auto claims = identityTokenClaims(token);
    const auto name = GoogleAnswer::nameFromIdToken(token);
    // A name comes only from claims that hold it, non-empty.
    require(!name || (claims && !name->isEmpty() && claims->value(QLatin1String("name")).toString() == *name));
}

void callback(const QString &text)
{
    // As the loopback handler hands the query over: each item under its name, as sent.
    QVariantMap query;
    for (const auto &[key, value] : QUrlQuery(text).queryItems(QUrl::FullyEncoded))
        query.insert(key, value);
    const QString state = QStringLiteral("expected-state");
    const auto answer = GoogleAnswer::readCallback(query, state);
    if (answer && *answer)
        require(!answer->value().isEmpty());
    // Without the attempt's state, nothing is read at all.
    if (!query.contains(QStringLiteral("state")))
        require(!GoogleAnswer::readCallback(query, state));
}

void tokens(const QByteArray &text)
{
    const QVariantMap fields = QJsonDocument::fromJson(text).object().toVariantMap();
    const auto identity = GoogleAnswer::readTokens(fields);
    if (identity)
        require(!identity->idToken.isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0:
        claims(QString::fromUtf8(bytes));
        break;
    case 1:
        callback(QString::fromUtf8(bytes));
        break;
    default:
        tokens(bytes);
        break;
    }
    return 0;
}
