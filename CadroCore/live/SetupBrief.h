#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace cadro {

// The sales-brief layout of a template's context: up to four sections, each a heading
// line ("Product", "Clients", "Value", "Context") followed by its text, separated by a
// blank line. The parser also reads briefs written by hand, with the question forms of
// the headings the editor once showed.
namespace SetupBrief {

enum class Field { Product, Clients, Value, Context };

struct Parts {
    QString product;
    QString clients;
    QString value;
    QString context;

    friend bool operator==(const Parts &, const Parts &) = default;
};

// The heading a composed brief writes for a field.
QString heading(Field field);

// The field's heading, a line feed and its trimmed text; none when the text is blank.
std::optional<QString> section(Field field, const Parts &parts);

QString compose(const Parts &parts);

// The field a line names as a heading: trimmed of spaces and tabs, lower-cased, one
// trailing colon dropped, then matched exactly.
std::optional<Field> fieldForHeading(QStringView line);

// Text that names no heading is all context. Every part comes back trimmed.
Parts parse(QStringView text);

} // namespace SetupBrief
} // namespace cadro
