// Feeds arbitrary text to the two parsers of links the system opens in the application:
// the account links and the web sign-in callback. Either may refuse; neither may crash,
// hang or leak, and a recognised link must carry a non-empty token.
#include "CadroCore/account/AppleWebAuthorization.h"
#include "CadroCore/account/AuthDeepLink.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    if (const auto link = cadro::AuthDeepLink::parse(text); link && link->token.isEmpty())
        std::abort();

    static const cadro::AppleWebAuthorization attempt(QUrl(QStringLiteral("https://api.example.test")),
                                                      QStringLiteral("nonce"), QStringLiteral("state"),
                                                      QStringLiteral("app.example.web"));
    if (const auto result = attempt.parseCallback(text); result && result->identityToken.isEmpty())
        std::abort();
    return 0;
}
