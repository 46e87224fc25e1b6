/*
 * Turns a message into its line-based wire form and rebuilds it from bytes that may arrive in
 * pieces. The reader cuts its input at newlines, carries an unfinished line over to the next call,
 * and lets each finished line add to the message, end it or refuse it. Once the status leaves
 * incomplete it stays as it is, and further bytes are dropped.
 */
#include "CadroCore/instance/InstanceMessage.h"

#include "CadroCore/account/LinkComponents.h"

namespace cadro {

namespace {
constexpr QByteArrayView showLine = "show";
}

bool InstanceMessage::isAcceptedLink(const QString &text)
{
    const auto parts = LinkComponents::split(text);
    return parts && parts->scheme.compare(QLatin1String("cadro"), Qt::CaseInsensitive) == 0;
}

QByteArray InstanceMessage::encode() const
{
    QByteArray out;
    if (show)
        out += showLine.toByteArray() + '\n';
    for (const QString &link : links)
        out += link.toUtf8() + '\n';
    // For an empty message this newline is the whole output, which the reader refuses.
    out += '\n';
    return out;
}

InstanceMessageReader::Status InstanceMessageReader::feed(QByteArrayView bytes)
{
    while (m_status == Status::incomplete && !bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        const QByteArrayView piece = end < 0 ? bytes : bytes.first(end);
        // A link line is ASCII, so its byte length is its length; refuse a line that has
        // grown too long before its end arrives, so that a sender cannot make us buffer.
        if (m_partial.size() + piece.size() > LinkComponents::maxLength) {
            m_status = Status::refused;
            break;
        }
        m_partial += piece;
        if (end < 0)
            break;
        bytes = bytes.sliced(end + 1);
        // Emptying the buffer lets the next line start from nothing: "sh" and then "ow\n" in two
        // calls give the one line "show".
        const QByteArray line = std::exchange(m_partial, {});
        m_status = readLine(line);
    }
    return m_status;
}

InstanceMessageReader::Status InstanceMessageReader::readLine(QByteArrayView line)
{
    if (line.isEmpty())
        return m_message.isEmpty() ? Status::refused : Status::complete;
    if (line == showLine) {
        if (m_message.show)
            return Status::refused;
        m_message.show = true;
        return Status::incomplete;
    }
    const QString link = QString::fromUtf8(line);
    // The count is tested before the append, so a sixteenth link is taken and a seventeenth
    // refuses the message.
    if (m_message.links.size() >= InstanceMessage::maxLinks || !InstanceMessage::isAcceptedLink(link))
        return Status::refused;
    m_message.links.append(link);
    return Status::incomplete;
}

} // namespace cadro
