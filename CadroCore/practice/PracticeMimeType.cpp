/*
 * Maps an audio format name to a MIME type, ignoring case: "OGG" and "opus" give audio/ogg, while
 * " wav" falls through to audio/mpeg.
 */
#include "CadroCore/practice/PracticeMimeType.h"

namespace cadro {

QString practiceMimeType(const QString &audioFormat)
{
    const QString format = audioFormat.toLower();
    if (format == u"wav")
        return QStringLiteral("audio/wav");
    if (format == u"ogg" || format == u"opus")
        return QStringLiteral("audio/ogg");
    if (format == u"pcm")
        return QStringLiteral("audio/pcm");
    return QStringLiteral("audio/mpeg");
}

} // namespace cadro
