#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace cadro::service {

// The text frames the practice server sends on its WebSocket, for scripting the server
// service (greetings, answers, peers' sendText). Each is compact JSON with the server's
// snake-case keys; audio travels as standard Base64.
namespace PracticeFrames {

QString status(const QString &status);
QString transcript(const QString &text, bool isFinal, std::optional<int> speaker = std::nullopt);
QString error(const QString &stage, const QString &message, bool recoverable);
// One encoded clip; an empty `mimeType` leaves "mime_type" out and names `audioFormat`
// instead when that is set.
QString audio(const QByteArray &bytes, const QString &mimeType, const QString &audioFormat = {});
QString audioStart(int sampleRate, int channels);
QString audioChunk(const QByteArray &pcm);
QString audioEnd();
// The client's one text message, and the server's acknowledgement of it.
QString stop();
QString stopped();

} // namespace PracticeFrames
} // namespace cadro::service
