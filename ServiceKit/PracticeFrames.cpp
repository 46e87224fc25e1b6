/*
 * Builds compact JSON text messages whose "type" key comes first. Most functions collect their
 * fields in a QJsonObject and let frame join them to the type; binary data goes in as Base64, and
 * optional fields are left out when not given.
 */
#include "ServiceKit/PracticeFrames.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace cadro::service::PracticeFrames {

namespace {
// "type" first, as the server writes it; the other keys in QJsonObject's (sorted) order.
QString frame(const char *type, const QJsonObject &rest = {})
{
    const QByteArray body = QJsonDocument(rest).toJson(QJsonDocument::Compact);
    const QByteArray head = QByteArray(R"({"type":")") + type + '"';
    // For type "status" and one field, head is {"type":"status" and body is {"status":"ok"};
    // dropping the body's brace gives {"type":"status","status":"ok"}. An empty rest needs its own
    // case, or a comma would precede the closing brace. The type is not escaped.
    return QString::fromUtf8(rest.isEmpty() ? head + '}' : head + ',' + body.mid(1));
}
QString base64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}
} // namespace

QString status(const QString &status)
{
    return frame("status", {{"status", status}});
}

QString transcript(const QString &text, bool isFinal, std::optional<int> speaker)
{
    QJsonObject object{{"text", text}, {"is_final", isFinal}};
    // Tests for presence, so speaker 0 is still written.
    if (speaker)
        object.insert("speaker", *speaker);
    return frame("transcript", object);
}

QString error(const QString &stage, const QString &message, bool recoverable)
{
    return frame("error", {{"stage", stage}, {"message", message}, {"recoverable", recoverable}});
}

QString audio(const QByteArray &bytes, const QString &mimeType, const QString &audioFormat)
{
    QJsonObject object{{"audio", base64(bytes)}};
    // The two tests are independent; both keys appear when both values are given.
    if (!mimeType.isEmpty())
        object.insert("mime_type", mimeType);
    if (!audioFormat.isEmpty())
        object.insert("audio_format", audioFormat);
    return frame("audio", object);
}

QString audioStart(int sampleRate, int channels)
{
    return frame("audio_start", {{"sample_rate", sampleRate}, {"num_channels", channels}});
}

QString audioChunk(const QByteArray &pcm)
{
    return frame("audio_chunk", {{"audio", base64(pcm)}});
}

QString audioEnd()
{
    return frame("audio_end");
}

QString stop()
{
    return QStringLiteral(R"({"type":"stop"})");
}

QString stopped()
{
    return status(QStringLiteral("stopped"));
}

} // namespace cadro::service::PracticeFrames
