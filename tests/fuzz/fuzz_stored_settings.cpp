// Feeds arbitrary bytes to the readers of what the application reads back from its
// settings file, the first byte choosing which: the file itself, the remote configuration's
// cached copy and the onboarding answers. A read may fail; it must never crash, hang or
// leak, and a file that reads must write back to a file that reads the same.
#include "CadroCore/api/AppConfigAnswer.h"
#include "CadroCore/api/SettingsFileFormat.h"
#include "CadroCore/onboarding/OnboardingAnswers.h"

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

void settingsFile(const QByteArray &text)
{
    const auto values = SettingsFileFormat::read(text);
    if (!values)
        return;
    for (const QVariant &value : *values)
        require(SettingsFileFormat::canHold(value));
    // The first write may normalise text (a lone surrogate); from then on it is stable.
    const QByteArray written = SettingsFileFormat::write(*values);
    const auto again = SettingsFileFormat::read(written);
    require(again.has_value() && again->keys() == values->keys());
    const QByteArray rewritten = SettingsFileFormat::write(*again);
    const auto third = SettingsFileFormat::read(rewritten);
    require(third.has_value() && *third == *again && SettingsFileFormat::write(*third) == rewritten);
    // A cached configuration is bytes under its key; any bytes value is read as one.
    for (const QVariant &value : *values)
        if (value.typeId() == QMetaType::QByteArray)
            (void)AppConfigAnswer::read(value.toByteArray());
}

void onboardingAnswers(const QByteArray &text)
{
    const auto answers = onboarding::decodeAnswers(text);
    if (!answers)
        return;
    // What reads writes back to what reads; after the first write (which may normalise
    // text) it reads the same.
    const auto again = onboarding::decodeAnswers(onboarding::encodeAnswers(*answers));
    require(again.has_value());
    const auto third = onboarding::decodeAnswers(onboarding::encodeAnswers(*again));
    require(third.has_value() && *third == *again);
    (void)answers->persona();
    (void)answers->profilePayload();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray text(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0:
        settingsFile(text);
        break;
    case 1:
        (void)AppConfigAnswer::read(text);
        break;
    default:
        onboardingAnswers(text);
        break;
    }
    return 0;
}
