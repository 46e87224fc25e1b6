/*
 * Turns four text parts into one brief with headings, and back. Writing walks the fields in a
 * fixed order and skips parts that are blank after trimming. Reading puts each line in the list of
 * the latest heading seen, then joins and trims each list. The enum's values double as indexes
 * into those four lists, so they must stay 0 to 3.
 */
#include "CadroCore/live/SetupBrief.h"

#include "CadroCore/live/TextTrim.h"

#include <QStringList>
#include <array>

namespace cadro::SetupBrief {

namespace {
// Sets the order of the sections in a composed brief; a field left out here would be neither
// written nor filled by a brief with headings.
constexpr std::array allFields{Field::Product, Field::Clients, Field::Value, Field::Context};

QString &partOf(Parts &parts, Field field)
{
    switch (field) {
    case Field::Product: return parts.product;
    case Field::Clients: return parts.clients;
    case Field::Value: return parts.value;
    case Field::Context: return parts.context;
    }
    return parts.context;
}

const QString &partOf(const Parts &parts, Field field)
{
    // The cast only lets both overloads share one switch: the other overload picks a member and
    // writes nothing, and the result is const again on return.
    return partOf(const_cast<Parts &>(parts), field);
}

struct RecognisedHeading {
    const char16_t *text;
    Field field;
};

// Compared after lower-casing and dropping one trailing colon.
constexpr RecognisedHeading recognisedHeadings[] = {
    {u"product", Field::Product},
    {u"what are you selling?", Field::Product},
    {u"what are you selling", Field::Product},
    {u"clients", Field::Clients},
    {u"client", Field::Clients},
    {u"who are you selling to?", Field::Clients},
    {u"who are you selling to", Field::Clients},
    {u"value", Field::Value},
    {u"what problem(s) are you solving?", Field::Value},
    {u"what problem(s) are you solving", Field::Value},
    {u"what problems are you solving?", Field::Value},
    {u"what problems are you solving", Field::Value},
    {u"context", Field::Context},
    {u"additional context", Field::Context},
};
} // namespace

QString heading(Field field)
{
    switch (field) {
    case Field::Product: return QStringLiteral("Product");
    case Field::Clients: return QStringLiteral("Clients");
    case Field::Value: return QStringLiteral("Value");
    case Field::Context: return QStringLiteral("Context");
    }
    return {};
}

std::optional<QString> section(Field field, const Parts &parts)
{
    const QString text = trimWhiteSpaceAndLineBreaks(partOf(parts, field));
    if (text.isEmpty())
        return std::nullopt;
    return heading(field) + u'\n' + text;
}

QString compose(const Parts &parts)
{
    QStringList sections;
    for (Field field : allFields)
        if (auto s = section(field, parts))
            sections.append(*s);
    return sections.join(QStringLiteral("\n\n"));
}

std::optional<Field> fieldForHeading(QStringView line)
{
    // QString::toLower applies the full, locale-independent Unicode mapping.
    QString key = trimWhiteSpace(line).toLower();
    // The line is trimmed first, so "Clients: " becomes "clients" and matches, while "Clients::"
    // keeps a colon and "Clients :" a space, and neither matches.
    if (key.endsWith(u':'))
        key.chop(1);
    for (const auto &h : recognisedHeadings)
        if (key == QStringView(h.text))
            return h.field;
    return std::nullopt;
}

Parts parse(QStringView text)
{
    const QString trimmed = trimWhiteSpaceAndLineBreaks(text);
    if (trimmed.isEmpty())
        return {};

    std::array<QStringList, 4> lines;
    std::optional<Field> current;
    bool sawHeading = false;
    for (QStringView line : QStringView(trimmed).split(u'\n')) {
        if (auto field = fieldForHeading(line)) {
            current = field;
            sawHeading = true;
            continue;
        }
        // Lines before the first heading count as context, and a repeated heading adds to the same
        // list. The lines Hi, Value, A, Context, B give the value "A" and a context of "Hi" and
        // "B" on two lines.
        lines[size_t(current.value_or(Field::Context))].append(line.toString());
    }

    Parts parts;
    if (!sawHeading) {
        parts.context = trimmed;
        return parts;
    }
    for (Field field : allFields)
        partOf(parts, field) = trimWhiteSpaceAndLineBreaks(lines[size_t(field)].join(u'\n'));
    return parts;
}

} // namespace cadro::SetupBrief
