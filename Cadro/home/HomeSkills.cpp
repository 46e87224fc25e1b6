/*
 * Turns a skill profile into the skills card's period line and its two lists of labelled items.
 * of() maps both lists through the same steps: a category code becomes a label, and the item's
 * call count is set against the profile's sample size. Codes outside the known table are made
 * readable from their own spelling.
 */
#include "Cadro/home/HomeSkills.h"

#include <QCoreApplication>

namespace cadro::home {

namespace {

QString skillsText(const char *text) { return QCoreApplication::translate("HomeSkills", text); }

// Only these four characters split words; others, such as a no-break space, count as part of a
// word.
bool separates(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// Each word's first character in upper case and the rest in lower case; a character
// without case stays as it is. Separators are kept as they stand.
QString capitalisedWords(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (separates(text[i])) {
            out.append(text[i++]);
            continue;
        }
        // text[i] is not a separator here, so `end` moves at least one place and the outer loop
        // makes progress.
        qsizetype end = i;
        while (end < text.size() && !separates(text[end]))
            ++end;
        // The first character may be a surrogate pair.
        const qsizetype first = text[i].isHighSurrogate() && i + 1 < end ? 2 : 1;
        // For "NEW TOPIC" the first word spans 0 to 3 and gives "N" and "ew", the space is copied,
        // and the result is "New Topic". Upper-casing can lengthen the text ("ß" becomes "SS"), so
        // the reserved size is only a starting point.
        out.append(text.mid(i, first).toUpper());
        out.append(text.mid(i + first, end - i - first).toLower());
        i = end;
    }
    return out;
}

} // namespace

QString HomeSkills::skillLabel(const QString &category)
{
    // The table holds source texts that are only marked for translation. The lookup happens in
    // skillsText() on each call, so this static table does not pin a language.
    static const struct {
        const char16_t *code;
        const char *label;
    } known[] = {
        {u"ENGAGEMENT_QUALITY", QT_TRANSLATE_NOOP("HomeSkills", "Engagement")},
        {u"FLOW_CONTROL", QT_TRANSLATE_NOOP("HomeSkills", "Call flow")},
        {u"DETAIL_CAPTURE", QT_TRANSLATE_NOOP("HomeSkills", "Detail capture")},
        {u"EMOTIONAL_TONE", QT_TRANSLATE_NOOP("HomeSkills", "Tone")},
        {u"BUYER_AGENCY", QT_TRANSLATE_NOOP("HomeSkills", "Buyer agency")},
        {u"COMMITMENT_ADVANCEMENT", QT_TRANSLATE_NOOP("HomeSkills", "Advancing commitment")},
    };
    for (const auto &entry : known)
        if (category == QStringView(entry.code))
            return skillsText(entry.label);
    // "CALL_PACE" becomes "CALL PACE" and then "Call Pace". This result is not translated.
    QString spaced = category;
    spaced.replace(QLatin1Char('_'), QLatin1Char(' '));
    return capitalisedWords(spaced);
}

QString HomeSkills::periodLabelFor(qint64 sampleSize)
{
    // Built as plain text, like the numbers in it.
    return sampleSize == 1 ? skillsText("Latest call") : QStringLiteral("Last %1 calls").arg(sampleSize);
}

HomeSkills HomeSkills::of(const SkillProfile &profile)
{
    // Both lists share the profile's sample size as their total: 3 calls in a sample of 5 give "3
    // of 5".
    const auto items = [&](const QList<SkillProfileItem> &list) {
        QList<HomeSkillItem> out;
        for (const SkillProfileItem &item : list)
            out.append({skillLabel(item.category),
                        QStringLiteral("%1 of %2").arg(item.callCount).arg(profile.sampleSize), item.example});
        return out;
    };
    // Positional initialisation: the order must match the fields of HomeSkills. Both lists have
    // the same type, so swapping them would still compile.
    return {periodLabelFor(profile.sampleSize), items(profile.strengths), items(profile.focusAreas)};
}

} // namespace cadro::home
