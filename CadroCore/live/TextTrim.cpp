#include "CadroCore/live/TextTrim.h"

#include <QChar>

namespace cadro {

bool isWhiteSpace(char32_t c)
{
    return c == U'\t' || QChar::category(c) == QChar::Separator_Space;
}

bool isWhiteSpaceOrLineBreak(char32_t c)
{
    if ((c >= 0x0A && c <= 0x0D) || c == 0x85 || c == U'\t')
        return true;
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

namespace {
// Every separator lies in the Basic Multilingual Plane, so a surrogate half is never
// trimmed and looking at UTF-16 units one by one is exact.
template <class Predicate>
QString trimBy(QStringView text, Predicate inSet)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && inSet(char32_t(text[begin].unicode())))
        ++begin;
    while (end > begin && inSet(char32_t(text[end - 1].unicode())))
        --end;
    return text.sliced(begin, end - begin).toString();
}
} // namespace

QString trimWhiteSpace(QStringView text)
{
    return trimBy(text, isWhiteSpace);
}

QString trimWhiteSpaceAndLineBreaks(QStringView text)
{
    return trimBy(text, isWhiteSpaceOrLineBreak);
}

} // namespace cadro
