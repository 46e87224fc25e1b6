/*
 * Converts record field names to wire keys and back by scanning characters, holding no state. One
 * direction cuts a name into views at its capitals and joins them lower-cased with underscores;
 * the other sets the outer underscores aside, re-cases the pieces between them and puts the outer
 * ones back. The two are not exact inverses: "updateURL" becomes "update_url", which comes back as
 * "updateUrl".
 */
#include "CadroCore/json/KeyCase.h"

#include <QStringList>

namespace cadro::json {

QString toSnakeCase(QStringView name)
{
    if (name.isEmpty())
        return {};

    QList<QStringView> words;
    qsizetype wordStart = 0;
    // Starting at 1 keeps a leading capital from cutting off an empty first word: "Name" gives
    // "name".
    qsizetype searchFrom = 1;
    const qsizetype end = name.size();

    auto findUpper = [&](qsizetype from) {
        for (qsizetype i = from; i < end; ++i)
            if (name[i].isUpper())
                return i;
        return qsizetype(-1);
    };
    auto findLower = [&](qsizetype from) {
        for (qsizetype i = from; i < end; ++i)
            if (name[i].isLower())
                return i;
        return qsizetype(-1);
    };

    for (qsizetype upper = findUpper(searchFrom); upper >= 0; upper = findUpper(searchFrom)) {
        words.append(name.mid(wordStart, upper - wordStart));
        const qsizetype lower = findLower(upper);
        // With no lower-case letter left, the rest stays one word, added after the loop.
        if (lower < 0) {
            wordStart = upper;
            searchFrom = end;
            break;
        }
        if (lower == upper + 1) {
            wordStart = upper;
        } else {
            // A run of capitals: all but its last form one word (an acronym).
            words.append(name.mid(upper, lower - 1 - upper));
            // In "myURLValue" upper is 2 and lower is 6, so "URL" covers 2 to 4 and the next word
            // starts at 5.
            wordStart = lower - 1;
        }
        searchFrom = lower + 1;
    }
    words.append(name.mid(wordStart));

    QString out;
    out.reserve(name.size() + words.size());
    bool first = true;
    for (QStringView w : words) {
        if (!first)
            out += QLatin1Char('_');
        out += w.toString().toLower();
        first = false;
    }
    return out;
}

QString fromSnakeCase(QStringView key)
{
    qsizetype first = 0;
    while (first < key.size() && key[first] == QLatin1Char('_'))
        ++first;
    // An empty key also returns here, so the backward scan below has a non-underscore character to
    // stop at.
    if (first == key.size())
        return key.toString();
    qsizetype last = key.size() - 1;
    while (last > first && key[last] == QLatin1Char('_'))
        --last;

    const QStringView middle = key.mid(first, last - first + 1);
    if (!middle.contains(QLatin1Char('_')))
        return key.toString();

    QString out = key.left(first).toString();
    bool firstPart = true;
    for (QStringView part : middle.split(QLatin1Char('_'), Qt::SkipEmptyParts)) {
        if (firstPart) {
            out += part.toString().toLower();
            firstPart = false;
        } else {
            out += part.left(1).toString().toUpper();
            out += part.mid(1).toString().toLower();
        }
    }
    out += key.mid(last + 1);
    return out;
}

} // namespace cadro::json
