#include "CadroCore/api/TolerantDate.h"

namespace cadro::TolerantDate {

namespace {

// A cursor over the text that reads fixed-width decimal fields.
class Reader {
public:
    explicit Reader(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_pos == m_text.size(); }
    bool peek(QChar c) const { return !atEnd() && m_text[m_pos] == c; }

    bool expect(QChar c)
    {
        if (!peek(c))
            return false;
        ++m_pos;
        return true;
    }

    // Exactly `width` ASCII digits.
    std::optional<int> digits(int width)
    {
        if (m_text.size() - m_pos < width)
            return std::nullopt;
        int value = 0;
        for (int i = 0; i < width; ++i) {
            const char16_t c = m_text[m_pos + i].unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            value = value * 10 + (c - u'0');
        }
        m_pos += width;
        return value;
    }

    // One or more digits of a fraction of a second, as whole milliseconds (cut, not
    // rounded, so that .9999 never spills into the next second).
    std::optional<int> fractionMilliseconds()
    {
        int millis = 0;
        int count = 0;
        while (!atEnd() && m_text[m_pos] >= u'0' && m_text[m_pos] <= u'9') {
            if (count < 3)
                millis = millis * 10 + (m_text[m_pos].unicode() - u'0');
            ++count;
            ++m_pos;
        }
        if (count == 0)
            return std::nullopt;
        for (int i = count; i < 3; ++i)
            millis *= 10;
        return millis;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// Offset from UTC in seconds for "Z", "+HH:MM", "+HHMM", "-HH:MM" or "-HHMM".
std::optional<int> readZone(Reader &in)
{
    if (in.expect(u'Z'))
        return 0;
    int sign = 0;
    if (in.expect(u'+'))
        sign = 1;
    else if (in.expect(u'-'))
        sign = -1;
    else
        return std::nullopt;
    const auto hours = in.digits(2);
    if (!hours)
        return std::nullopt;
    in.expect(u':');
    const auto minutes = in.digits(2);
    if (!minutes || *hours > 23 || *minutes > 59)
        return std::nullopt;
    return sign * (*hours * 3600 + *minutes * 60);
}

} // namespace

std::optional<QDateTime> parse(QStringView text)
{
    Reader in(text);
    const auto year = in.digits(4);
    if (!year || !in.expect(u'-'))
        return std::nullopt;
    const auto month = in.digits(2);
    if (!month || !in.expect(u'-'))
        return std::nullopt;
    const auto day = in.digits(2);
    if (!day || !in.expect(u'T'))
        return std::nullopt;
    const auto hour = in.digits(2);
    if (!hour || !in.expect(u':'))
        return std::nullopt;
    const auto minute = in.digits(2);
    if (!minute || !in.expect(u':'))
        return std::nullopt;
    const auto second = in.digits(2);
    if (!second)
        return std::nullopt;

    int millis = 0;
    if (in.expect(u'.')) {
        const auto fraction = in.fractionMilliseconds();
        if (!fraction)
            return std::nullopt;
        millis = *fraction;
    }

    const auto offset = readZone(in);
    if (!offset || !in.atEnd())
        return std::nullopt;

    const QDate date(*year, *month, *day);
    // QTime accepts 0..23, 0..59, 0..59 only: no hour 24 and no leap second.
    const QTime time(*hour, *minute, *second, millis);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;

    // The wall time minus its offset is the UTC instant.
    return QDateTime(date, time, Qt::UTC).addSecs(-*offset);
}

} // namespace cadro::TolerantDate
