#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace cadro::json {

struct WriteOptions {
    // Write object members in ascending key order instead of declaration order.
    bool sortedKeys = false;
    // Write each record key as the field's declared name ("offsetMs") instead of its snake
    // case wire form: for the client's own stored forms, never for the wire.
    bool fieldNameKeys = false;
};

// Building blocks of the one compact JSON writer: no spaces, no line breaks, UTF-8,
// and "/" written as "\/" (valid JSON either way; peers compare our messages byte for
// byte). Values are produced as finished byte strings and assembled by their parent.
namespace writer {

QByteArray string(QStringView text);
QByteArray boolean(bool value);
QByteArray integer(qint64 value);
// Shortest text that reads back as the same double; none for NaN and infinities,
// which JSON cannot hold.
std::optional<QByteArray> number(double value);
QByteArray null();

struct Member {
    QString key;
    QByteArray value; // an already written JSON value
};
QByteArray object(QList<Member> members, const WriteOptions &options);
QByteArray array(const QList<QByteArray> &elements);

} // namespace writer
} // namespace cadro::json
