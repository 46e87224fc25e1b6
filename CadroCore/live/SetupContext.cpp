/*
 * Writes three labelled parts and the notes as lines of text, and reads them back. Both directions
 * trim the parts, and a blank part gets no line. Reading takes label lines from the top, with
 * `next` marking the first line not taken, and joins everything from there on into the notes.
 */
#include "CadroCore/live/SetupContext.h"

#include "CadroCore/live/TextTrim.h"

#include <QStringList>

namespace cadro::SetupContext {

QString compose(const Parts &parts)
{
    const QString prospect = trimWhiteSpaceAndLineBreaks(parts.prospect);
    const QString company = trimWhiteSpaceAndLineBreaks(parts.company);
    const QString goal = trimWhiteSpaceAndLineBreaks(parts.goal);
    const QString notes = trimWhiteSpaceAndLineBreaks(parts.notes);

    QStringList lines;
    if (!prospect.isEmpty())
        lines.append(QStringLiteral("Prospect: ") + prospect);
    if (!company.isEmpty())
        lines.append(QStringLiteral("Company: ") + company);
    if (!goal.isEmpty())
        lines.append(QStringLiteral("Goal: ") + goal);
    if (!notes.isEmpty())
        lines.append(notes);
    return lines.join(u'\n');
}

Parts parse(QStringView text)
{
    struct Label {
        QStringView prefix;
        QString Parts::*part;
    };
    const Label labels[] = {
        {u"Prospect:", &Parts::prospect},
        {u"Company:", &Parts::company},
        {u"Goal:", &Parts::goal},
    };

    Parts parts;
    const QList<QStringView> lines = text.split(u'\n');
    qsizetype next = 0;
    while (next < lines.size()) {
        const QStringView line = lines[next];
        bool taken = false;
        for (const Label &label : labels) {
            // A part that is already filled no longer matches, so a second "Goal:" line ends the
            // block and stays in the notes. A bare "Goal:" is taken but leaves the part empty, so
            // a later "Goal: Demo" in the block still fills it.
            if ((parts.*label.part).isEmpty() && line.startsWith(label.prefix)) {
                parts.*label.part = trimWhiteSpace(line.sliced(label.prefix.size()));
                taken = true;
                break;
            }
        }
        if (!taken)
            break;
        ++next;
    }

    QStringList rest;
    for (qsizetype i = next; i < lines.size(); ++i)
        rest.append(lines[i].toString());
    parts.notes = trimWhiteSpaceAndLineBreaks(rest.join(u'\n'));
    return parts;
}

} // namespace cadro::SetupContext
