#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

namespace cadro {

// What a later copy of the application hands to the running one: a request to show the
// bar, `cadro:` links opened with it, or both.
//
// On the wire: one line per item, "show" or a link, each ended by "\n", and an empty
// line after the last. Links are checked on both sides: only well-formed `cadro:` links
// of bounded length are sent or taken.
struct InstanceMessage {
    static constexpr qsizetype maxLinks = 16;

    bool show = false;
    QStringList links;

    // Whether a text is a link this channel carries: a well-formed URL of the `cadro`
    // scheme (any letter case) no longer than the link parser takes.
    static bool isAcceptedLink(const QString &text);

    bool isEmpty() const { return !show && links.isEmpty(); }
    QByteArray encode() const;

    bool operator==(const InstanceMessage &) const = default;
};

// Reads one message as its bytes arrive. The first fault refuses the whole message: an
// unknown or over-long line, a second "show", too many links, or a message with nothing
// in it. Nothing is read after the end.
class InstanceMessageReader {
public:
    enum class Status { incomplete, complete, refused };

    Status feed(QByteArrayView bytes);
    Status status() const { return m_status; }
    // The message read; meaningful once complete.
    const InstanceMessage &message() const { return m_message; }

private:
    Status readLine(QByteArrayView line);

    QByteArray m_partial;
    InstanceMessage m_message;
    Status m_status = Status::incomplete;
};

} // namespace cadro
