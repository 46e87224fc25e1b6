#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <utility>

namespace cadro::onboarding {

// A value filled into a copy text: texts as they are, integers in plain decimal
// without grouping (a count of 1200 reads "1200", never "1,200").
struct CopyValue {
    QString text;
    CopyValue(const QString &value) : text(value) {}
    CopyValue(const char *utf8) : text(QString::fromUtf8(utf8)) {}
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    CopyValue(I value) : text(QString::number(value)) {}
};

using CopyValues = QList<std::pair<QString, CopyValue>>;

// The onboarding text of a copy key, looked up as "onboarding." + key in the copy table
// shipped with the application. A key without a text shows as "onboarding." + key, so a
// missing text is visible rather than blank. Each value replaces every "{name}" and then
// every "$name" of the text, literally and case-sensitively.
QString onboardingText(const QString &key, const CopyValues &values = {});

// Whether the copy table has a text for the key.
bool hasOnboardingText(const QString &key);

// A button title from copy: every " →" removed, then every remaining "→".
QString withoutArrows(QString title);

// A copy text that holds a list, split at every "|": pieces untrimmed, empty pieces
// kept, so "a||b|" gives four pieces and an empty text one empty piece.
QStringList copyPieces(const QString &text);

} // namespace cadro::onboarding
