#pragma once

#include <QString>
#include <QStringView>

namespace cadro {

// The cold-call layout of a template's context: up to three leading label lines
// ("Prospect: ", "Company: ", "Goal: ") in any order, followed by free notes.
namespace SetupContext {

struct Parts {
    QString prospect;
    QString company;
    QString goal;
    QString notes;

    friend bool operator==(const Parts &, const Parts &) = default;
};

QString compose(const Parts &parts);

// Labels are matched case-sensitively at the very start of a line. The leading block
// ends at the first line that fills no empty part; it and the rest become the notes.
Parts parse(QStringView text);

} // namespace SetupContext
} // namespace cadro
