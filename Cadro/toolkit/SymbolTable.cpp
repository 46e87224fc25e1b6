/*
 * Maps symbol names to the resource paths of their SVG files through one fixed hash. A name is
 * looked up exactly as given, and a hit is joined to the common resource folder. A name outside
 * the table gives an empty string, which Symbol takes as "nothing to paint". The path is built
 * from the table's file name and not from the caller's text, so a new icon needs an entry here
 * before a view can use it.
 */
#include "Cadro/toolkit/SymbolTable.h"

#include <QHash>

namespace cadro::toolkit::SymbolTable {

// The table is built on the first call and shared by all later ones; C++ guarantees that this
// happens once even if threads race to it. After that it is only read. Keys must stay unique,
// because a later entry with the same key would replace the earlier one without a warning.
QString resourceFor(const QString &name)
{
    // name -> file under symbols/ (drawn for the project, 24 x 24).
    static const QHash<QString, QString> table = {
        {QStringLiteral("house"), QStringLiteral("house.svg")},
        {QStringLiteral("house.fill"), QStringLiteral("house.fill.svg")},
        {QStringLiteral("clock.arrow.circlepath"), QStringLiteral("clock.arrow.circlepath.svg")},
        {QStringLiteral("bubble.left.and.bubble.right"), QStringLiteral("bubble.left.and.bubble.right.svg")},
        {QStringLiteral("bubble.left.and.bubble.right.fill"), QStringLiteral("bubble.left.and.bubble.right.fill.svg")},
        {QStringLiteral("slider.horizontal.3"), QStringLiteral("slider.horizontal.3.svg")},
        {QStringLiteral("gearshape"), QStringLiteral("gearshape.svg")},
        {QStringLiteral("gearshape.fill"), QStringLiteral("gearshape.fill.svg")},
        {QStringLiteral("arrow.left"), QStringLiteral("arrow.left.svg")},
        {QStringLiteral("xmark"), QStringLiteral("xmark.svg")},
        {QStringLiteral("ellipsis"), QStringLiteral("ellipsis.svg")},
        {QStringLiteral("checkmark"), QStringLiteral("checkmark.svg")},
        {QStringLiteral("stop.fill"), QStringLiteral("stop.fill.svg")},
        {QStringLiteral("play.fill"), QStringLiteral("play.fill.svg")},
        {QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("exclamationmark.triangle.fill.svg")},
        {QStringLiteral("arrow.up"), QStringLiteral("arrow.up.svg")},
        {QStringLiteral("arrow.down.to.line"), QStringLiteral("arrow.down.to.line.svg")},
        {QStringLiteral("arrow.up.circle.dotted"), QStringLiteral("arrow.up.circle.dotted.svg")},
        // The live bar and its cards.
        {QStringLiteral("pin"), QStringLiteral("pin.svg")},
        {QStringLiteral("pin.fill"), QStringLiteral("pin.fill.svg")},
        {QStringLiteral("chevron.up"), QStringLiteral("chevron.up.svg")},
        {QStringLiteral("chevron.down"), QStringLiteral("chevron.down.svg")},
        {QStringLiteral("bubble.left.fill"), QStringLiteral("bubble.left.fill.svg")},
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("checkmark.circle.fill.svg")},
        {QStringLiteral("circle.lefthalf.filled"), QStringLiteral("circle.lefthalf.filled.svg")},
        // The setup picker of the idle bar.
        {QStringLiteral("plus"), QStringLiteral("plus.svg")},
        // A past meeting's page: the suggestion votes and the call journey.
        {QStringLiteral("hand.thumbsup"), QStringLiteral("hand.thumbsup.svg")},
        {QStringLiteral("hand.thumbsup.fill"), QStringLiteral("hand.thumbsup.fill.svg")},
        {QStringLiteral("hand.thumbsdown"), QStringLiteral("hand.thumbsdown.svg")},
        {QStringLiteral("hand.thumbsdown.fill"), QStringLiteral("hand.thumbsdown.fill.svg")},
        {QStringLiteral("arrow.up.right.circle.fill"), QStringLiteral("arrow.up.right.circle.fill.svg")},
        {QStringLiteral("exclamationmark.circle.fill"), QStringLiteral("exclamationmark.circle.fill.svg")},
        // The home page's cards.
        {QStringLiteral("info.circle"), QStringLiteral("info.circle.svg")},
        {QStringLiteral("star.bubble.fill"), QStringLiteral("star.bubble.fill.svg")},
        {QStringLiteral("arrow.right"), QStringLiteral("arrow.right.svg")},
        {QStringLiteral("arrow.up.right"), QStringLiteral("arrow.up.right.svg")},
        {QStringLiteral("scope"), QStringLiteral("scope.svg")},
        // The live practice page.
        {QStringLiteral("mic.slash.fill"), QStringLiteral("mic.slash.fill.svg")},
        // The onboarding permissions step.
        {QStringLiteral("mic"), QStringLiteral("mic.svg")},
        {QStringLiteral("waveform"), QStringLiteral("waveform.svg")},
        {QStringLiteral("bell"), QStringLiteral("bell.svg")},
    };
    // The comparison is case-sensitive and knows no fallback between variants: "pin.fill" and
    // "pin" are separate entries, and asking for a filled form that is not listed does not yield
    // the plain one.
    const auto it = table.constFind(name);
    if (it == table.constEnd())
        return {};
    // "xmark" becomes ":/qt/qml/Cadro/Toolkit/symbols/xmark.svg". The leading ":/" is the
    // file-path form of a Qt resource, which QSvgRenderer can open directly, unlike a "qrc:" URL.
    // Nothing here checks that the file exists.
    return QStringLiteral(":/qt/qml/Cadro/Toolkit/symbols/") + *it;
}

} // namespace cadro::toolkit::SymbolTable
