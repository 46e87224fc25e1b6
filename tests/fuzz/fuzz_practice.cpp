// Feeds arbitrary text to the practice socket's event parser and to the readers of the
// practice answers. A read may fail or give nothing; it must never crash, hang or leak,
// and what it gives must hold to the rules the practice session relies on.
#include "CadroCore/json/KeyCase.h"
#include "CadroCore/practice/PracticeAPI.h"
#include "CadroCore/practice/PracticeEvent.h"
#include "CadroCore/practice/PracticeMimeType.h"
#include "CadroCore/practice/StrictBase64.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace cadro;

namespace {

void check(bool holds)
{
    if (!holds)
        std::abort();
}

void checkEvent(const QString &text)
{
    const auto parsed = PracticeEvent::parse(text);
    if (!parsed || !parsed->has_value())
        return;
    const PracticeEvent::Value &value = (**parsed).value;
    if (const auto *start = std::get_if<PracticeEvent::AudioStart>(&value))
        check(start->sampleRate >= 1 && start->channels >= 1);
    if (const auto *audio = std::get_if<PracticeEvent::Audio>(&value))
        check(!audio->bytes.isEmpty() && !audio->mimeType.isEmpty());
    if (const auto *chunk = std::get_if<PracticeEvent::AudioChunk>(&value))
        check(!chunk->bytes.isEmpty());
}

void checkBase64(const QString &text)
{
    const auto decoded = decodeStrictBase64(text);
    if (!decoded)
        return;
    // Strict text is a whole number of quads, and every quad is three bytes less padding.
    check(text.size() % 4 == 0);
    const qsizetype padding = text.endsWith(u"==") ? 2 : text.endsWith(u'=') ? 1 : 0;
    check(decoded->size() == text.size() / 4 * 3 - padding);
}

// Whether the text is an object with a key that reads as `field`, as the codec matches keys:
// after JSON unescaping and the conversion from snake case.
bool hasField(const QByteArray &bytes, QStringView field)
{
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (json::fromSnakeCase(it.key()) == field)
            return true;
    return false;
}

void checkVoice(const PracticeVoice &voice)
{
    check(!voice.name.isEmpty() || voice.voiceID.isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);

    checkEvent(text);
    checkBase64(text);
    check(!practiceMimeType(text).isEmpty());

    if (const auto catalog = json::decode<PracticeVoiceCatalog>(bytes)) {
        for (const auto *list : {&catalog->quickPresets, &catalog->savedPresets, &catalog->voices})
            for (const PracticeVoice &voice : *list)
                checkVoice(voice);
    }
    if (const auto created = json::decode<PracticeSessionCreated>(bytes)) {
        if (created->scenario)
            check(hasField(bytes, u"scenario"));
    }
    (void)json::decode<QList<PracticeScenario>>(bytes);
    (void)json::decode<PracticeFeedbackAnswer>(bytes);
    if (const auto preview = json::decode<PracticeAPI::PreviewResponse>(bytes)) {
        if (const auto read = PracticeAPI::readPreview(*preview))
            check(!read->audio.isEmpty() && !read->mimeType.isEmpty());
    }

    const auto wait = PracticeAPI::finishRetryWait(PracticeAPI::readRetryAfter(bytes), std::chrono::seconds(30));
    check(wait > LiveClock::Duration::zero() && wait <= std::chrono::seconds(30));
    return 0;
}
