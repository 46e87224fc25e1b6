/*
 * Builds compact JSON text from the inside out. Scalars become finished text first, and the object
 * and array functions only join such pieces with punctuation, so member values and elements must
 * already be valid JSON. Keys are the exception: they come in raw and are escaped while joining.
 * Only a double can fail here, and the codec then gives up the whole value around it.
 */
#include "CadroCore/json/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace cadro::json::writer {

QByteArray string(QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (const char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '/': out += "\\/"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[(c >> 4) & 0xF];
                out += hex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

QByteArray boolean(bool value)
{
    return value ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
}

QByteArray integer(qint64 value)
{
    return QByteArray::number(value);
}

std::optional<QByteArray> number(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Whole numbers in the exact range of a double are written without a fraction.
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0)
        return QByteArray::number(static_cast<qint64>(value));
    // Without a precision, to_chars gives the shortest text that reads back as the same double, at
    // most 24 characters, so the buffer suffices.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, result.ptr - buffer);
}

QByteArray null()
{
    return QByteArrayLiteral("null");
}

QByteArray object(QList<Member> members, const WriteOptions &options)
{
    // The list is a by-value parameter, so sorting leaves the caller's order alone; equal keys
    // keep their relative order and are both written.
    if (options.sortedKeys)
        std::stable_sort(members.begin(), members.end(),
                         [](const Member &a, const Member &b) { return a.key < b.key; });
    QByteArray out = "{";
    bool first = true;
    for (const Member &m : members) {
        if (!first)
            out += ',';
        out += string(m.key);
        out += ':';
        out += m.value;
        first = false;
    }
    out += '}';
    return out;
}

QByteArray array(const QList<QByteArray> &elements)
{
    QByteArray out = "[";
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (i)
            out += ',';
        out += elements[i];
    }
    out += ']';
    return out;
}

} // namespace cadro::json::writer
