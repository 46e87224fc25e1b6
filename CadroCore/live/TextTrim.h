#pragma once

#include <QString>
#include <QStringView>

namespace cadro {

// The two character sets the live records and template layouts trim with. They are
// written out here rather than taken from QString::trimmed(), whose set is neither.

// White space: the Unicode space separators (general category Zs) and the tab.
bool isWhiteSpace(char32_t c);

// White space and line breaks: the white space above, every other Unicode separator
// (line and paragraph separators), U+000A to U+000D and U+0085 (next line).
bool isWhiteSpaceOrLineBreak(char32_t c);

// Remove characters of a set from both ends only.
QString trimWhiteSpace(QStringView text);
QString trimWhiteSpaceAndLineBreaks(QStringView text);

} // namespace cadro
