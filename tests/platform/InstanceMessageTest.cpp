/*
 * Checks a small text message, written by encode and read back by InstanceMessageReader: an
 * optional "show" line and links, one to a line, ended by an empty line. The reader takes the
 * bytes in pieces of any size and has no result until the empty line comes. Complete and refused
 * are both final, whatever is fed afterwards.
 */
#include "CadroCore/instance/InstanceMessage.h"

#include <gtest/gtest.h>

using cadro::InstanceMessage;
using cadro::InstanceMessageReader;
using Status = InstanceMessageReader::Status;

namespace {

const QString confirmLink = QStringLiteral("cadro://auth/confirm-email?token=abc");
const QString resetLink = QStringLiteral("CADRO://auth/reset-password?token=x%2By");

QByteArray manyLinks(int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += "cadro://auth/confirm-email?token=" + QByteArray::number(i) + '\n';
    // The extra newline makes the empty line that ends the message.
    return out + '\n';
}

} // namespace

TEST(InstanceMessage, RoundTripsShowAndLinksInOrder)
{
    for (const InstanceMessage &message : {InstanceMessage{true, {}}, InstanceMessage{false, {confirmLink}},
                                           InstanceMessage{true, {confirmLink, resetLink}}}) {
        InstanceMessageReader reader;
        ASSERT_EQ(reader.feed(message.encode()), Status::complete);
        EXPECT_EQ(reader.message(), message);
    }
}

TEST(InstanceMessage, ReadsAMessageArrivingByteByByteAndNothingAfterItsEnd)
{
    const QByteArray bytes = InstanceMessage{true, {confirmLink}}.encode() + "show\nrubbish";
    InstanceMessageReader reader;
    Status status = Status::incomplete;
    // The view covers only the loop variable, so the reader has to keep what it needs of each byte
    // between calls.
    for (char c : bytes)
        status = reader.feed(QByteArrayView(&c, 1));
    EXPECT_EQ(status, Status::complete);
    EXPECT_EQ(reader.message(), (InstanceMessage{true, {confirmLink}}));
}

TEST(InstanceMessage, RefusesTheWholeMessageAtItsFirstFault)
{
    const QByteArray longLine(8193, 'a');
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"nothing in it", "\n"},
        {"unknown word", "show\nquit\n\n"},
        {"a second show", "show\nshow\n\n"},
        {"another scheme", "https://example.com/\n\n"},
        {"not a URL", "cadro://auth/confirm email\n\n"},
        {"not UTF-8", "cadro://auth/\xff\n\n"},
        {"a control character", "cadro://auth/x\r\n\n"},
        {"one link too many", manyLinks(InstanceMessage::maxLinks + 1)},
        {"a line too long, before its end arrives", "cadro://" + longLine},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InstanceMessageReader reader;
        EXPECT_EQ(reader.feed(c.bytes), Status::refused);
        EXPECT_EQ(reader.feed("show\n\n"), Status::refused);
    }
    // The limit itself is allowed: maxLinks passes, while maxLinks + 1 in the table above is
    // refused.
    InstanceMessageReader reader;
    EXPECT_EQ(reader.feed(manyLinks(InstanceMessage::maxLinks)), Status::complete);
}

TEST(InstanceMessage, AcceptsOnlyWellFormedCadroLinks)
{
    EXPECT_TRUE(InstanceMessage::isAcceptedLink(confirmLink));
    EXPECT_TRUE(InstanceMessage::isAcceptedLink(resetLink));
    // The scheme must match as a whole, so "cadrox" fails; a raw non-ASCII letter and "%zz", which
    // is no valid percent escape, fail too.
    for (const char *text : {"", "cadro", "-CadroResetOnboarding", "file:///etc/passwd", "cadrox://auth/x",
                             "cadro://auth/\xc3\xa9", "cadro://auth/%zz"})
        EXPECT_FALSE(InstanceMessage::isAcceptedLink(QString::fromUtf8(text))) << text;
}
