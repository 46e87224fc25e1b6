// Feeds arbitrary bytes to the readers of the service's REST answers, the first byte
// choosing which: error bodies, the remote configuration, the account answers and the
// live answers. A read may fail; it must never crash, hang or leak, and what it gives
// must hold to the rules its callers rely on.
#include "CadroCore/account/AccountAPI.h"
#include "CadroCore/account/AccountRecords.h"
#include "CadroCore/account/AuthRequests.h"
#include "CadroCore/api/AppConfigAnswer.h"
#include "CadroCore/api/AuthRecords.h"
#include "CadroCore/api/ErrorBody.h"
#include "CadroCore/live/SavedSetup.h"
#include "CadroCore/live/SessionCreateResponse.h"
#include "CadroCore/live/SessionEndResult.h"
#include "CadroCore/live/SetupOptions.h"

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

bool isObject(const QByteArray &text)
{
    const auto parsed = json::parse(text);
    return parsed && parsed->isObject();
}

// Decodes the text as T; a record read must equal its copy. Returns whether it read.
template <class T>
bool decodes(const QByteArray &text)
{
    const auto decoded = json::decode<T>(text);
    if (decoded) {
        const T copy = *decoded;
        require(copy == *decoded);
    }
    return decoded.hasValue();
}

void errorBody(const QByteArray &text)
{
    const ErrorBody body = ErrorBody::read(text);
    // Anything read came from an object.
    require((!body.detail && !body.code) || isObject(text));
}

void appConfig(const QByteArray &text)
{
    // Read leniently: every object reads, nothing else does.
    require(AppConfigAnswer::read(text).has_value() == isObject(text));
}

void accountAnswer(std::uint8_t which, const QByteArray &text)
{
    switch (which % 7) {
    case 0:
        decodes<AuthResponse>(text);
        break;
    case 1:
        decodes<ProfileResponse>(text);
        break;
    case 2:
        decodes<UserResponse>(text);
        break;
    case 3:
        decodes<MeResponse>(text);
        break;
    case 4:
        decodes<ResetTokenResponse>(text);
        break;
    case 5:
        (void)json::decode<DeveloperModeResponse>(text);
        break;
    default:
        // Lenient, field by field: every object reads.
        require(decodes<Personalization>(text) == isObject(text));
        break;
    }
}

void liveAnswer(std::uint8_t which, const QByteArray &text)
{
    switch (which % 5) {
    case 0:
        decodes<SessionCreateResponse>(text);
        break;
    case 1:
        decodes<SessionEndResult>(text);
        break;
    case 2:
        decodes<SetupOptions>(text);
        break;
    case 3:
        decodes<SavedSetup>(text);
        break;
    default:
        decodes<QList<SavedSetup>>(text);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t choice = data[0];
    const QByteArray text(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (choice % 4) {
    case 0:
        errorBody(text);
        break;
    case 1:
        appConfig(text);
        break;
    case 2:
        accountAnswer(choice / 4, text);
        break;
    default:
        liveAnswer(choice / 4, text);
        break;
    }
    return 0;
}
