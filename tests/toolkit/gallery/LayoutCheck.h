#pragma once

#include <QString>
#include <QStringList>

class QQuickItem;

// Faults of layout that a sheet's picture shows but no pixel count finds, checked over the
// items under `root` as they are drawn:
//  - two visible texts whose painted areas overlap;
//  - a one-line text elided although its row has the room for the whole of it: the empty
//    space beside it, up to the next drawn thing in its band or the row's edge, is as wide
//    as what was cut;
//  - a visible row (a type named "...Row") with no visible text in it, or a button or
//    chip (a type named "...Chip") with no visible text, symbol or image in it.
// Items that are hidden, fully transparent or clipped away are not seen, and a row or
// control partly clipped away is not judged. Each finding is one line of text naming the
// items.
QStringList checkLayout(QQuickItem *root);
