#include "LayoutCheck.h"

#include <QAccessible>
#include <QQuickItem>
#include <QRectF>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

// Painted areas may touch by a pixel where line boxes meet; more than this is an overlap.
constexpr qreal overlapTolerance = 2.0;

struct Seen {
    QQuickItem *item = nullptr;
    QRectF rect; // in the scene, clipped to what shows
};

bool inherits(const QQuickItem *item, const char *className)
{
    return item->inherits(className);
}

bool isText(const QQuickItem *item)
{
    return inherits(item, "QQuickText") || inherits(item, "QQuickTextInput") || inherits(item, "QQuickTextEdit");
}

// The accessible role an item's `Accessible` attached object gives it, if any. (The
// attached object is the item's child; its type is private, its properties are not.)
std::optional<int> accessibleRole(const QQuickItem *item)
{
    const auto children = item->children();
    for (const QObject *child : children) {
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child->property("role").toInt();
    }
    return std::nullopt;
}

// What stands for a control's label besides text: a symbol, a picture, a drawn shape, or
// a spinner while its work runs.
bool isSymbolOrImage(const QQuickItem *item)
{
    if (inherits(item, "cadro::toolkit::Symbol") || inherits(item, "cadro::toolkit::Picture"))
        return item->property("valid").toBool();
    if (inherits(item, "QQuickImage"))
        return item->property("status").toInt() == 1; // Image.Ready
    return inherits(item, "QQuickShape");
}

// The names of the QML types an item is made from, most derived first ("VoiceRow", ...).
QStringList qmlTypeNames(const QObject *object)
{
    QStringList names;
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        QString name = QString::fromLatin1(meta->className());
        int cut = name.indexOf(QLatin1String("_QMLTYPE_"));
        if (cut < 0)
            cut = name.indexOf(QLatin1String("_QML_"));
        if (cut <= 0)
            continue;
        name.truncate(cut);
        // Inline components are named after their file and themselves.
        const int scope = name.lastIndexOf(QLatin1Char(':'));
        names << (scope >= 0 ? name.mid(scope + 1) : name);
    }
    return names;
}

bool namedLike(const QStringList &names, QLatin1String suffix)
{
    return std::any_of(names.begin(), names.end(), [suffix](const QString &n) { return n.endsWith(suffix); });
}

qreal effectiveOpacity(const QQuickItem *item)
{
    qreal opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

// The part of `item`'s scene rectangle `local` that any clipping ancestor and the root leave
// on screen.
QRectF shownPart(const QQuickItem *item, const QRectF &local, const QQuickItem *root)
{
    QRectF rect = item->mapRectToScene(local);
    for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (up->clip() || up == root)
            rect &= up->mapRectToScene(QRectF(0, 0, up->width(), up->height()));
        if (up == root)
            break;
    }
    return rect;
}

bool shown(const QQuickItem *item)
{
    return item->isVisible() && effectiveOpacity(item) > 0.01;
}

bool hasText(const QQuickItem *item)
{
    return !item->property("text").toString().trimmed().isEmpty();
}

bool isAncestor(const QQuickItem *maybe, const QQuickItem *item)
{
    for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (up == maybe)
            return true;
    }
    return false;
}

QString describe(const QQuickItem *item)
{
    if (isText(item)) {
        QString text = item->property("text").toString().simplified();
        if (text.size() > 48)
            text = text.left(47) + QChar(0x2026);
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    const QStringList names = qmlTypeNames(item);
    QString name = names.isEmpty() ? QString::fromLatin1(item->metaObject()->className()) : names.first();
    if (!item->objectName().isEmpty())
        name += QLatin1String(" \"") + item->objectName() + QLatin1Char('"');
    return name;
}

// Everything drawn under `root` that shows, with its painted area.
void collect(QQuickItem *item, QQuickItem *root, QList<Seen> &texts, QList<Seen> &drawn)
{
    if (!shown(item))
        return;
    if (item->flags().testFlag(QQuickItem::ItemHasContents) && item != root) {
        // A text's bounding rectangle is the area its glyphs take, aligned in the item.
        const QRectF local = isText(item) ? item->boundingRect() : QRectF(0, 0, item->width(), item->height());
        const QRectF rect = shownPart(item, local, root);
        if (rect.width() >= 1 && rect.height() >= 1) {
            drawn.append({item, rect});
            if (isText(item) && hasText(item))
                texts.append({item, rect});
        }
    }
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collect(child, root, texts, drawn);
}

void checkOverlaps(const QList<Seen> &texts, QStringList &findings)
{
    for (qsizetype i = 0; i < texts.size(); ++i) {
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const QRectF both = texts[i].rect & texts[j].rect;
            if (both.width() > overlapTolerance && both.height() > overlapTolerance)
                findings << QStringLiteral("texts overlap: %1 and %2")
                                .arg(describe(texts[i].item), describe(texts[j].item));
        }
    }
}

// The row a text sits in: its nearest horizontal layout or positioner, or its parent.
QQuickItem *rowOf(QQuickItem *text)
{
    for (QQuickItem *up = text->parentItem(); up; up = up->parentItem()) {
        if (inherits(up, "QQuickRowLayout") || inherits(up, "QQuickRow") || inherits(up, "QQuickGridLayout"))
            return up;
    }
    return text->parentItem();
}

void checkElisions(const QList<Seen> &texts, const QList<Seen> &drawn, QQuickItem *root, QStringList &findings)
{
    for (const Seen &seen : texts) {
        QQuickItem *text = seen.item;
        if (!inherits(text, "QQuickText") || !text->property("truncated").toBool()
            || text->property("elide").toInt() == 3 /* Text.ElideNone */ || text->property("lineCount").toInt() > 1)
            continue;
        const qreal cut = text->implicitWidth() - text->width();
        QQuickItem *row = rowOf(text);
        if (cut <= 0.01 || !row)
            continue;
        const QRectF box = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
        const QRectF rowRect = shownPart(row, QRectF(0, 0, row->width(), row->height()), root);
        const qreal spacing = row->property("spacing").isValid() ? row->property("spacing").toReal() : 0;
        qreal left = rowRect.left();
        qreal right = rowRect.right();
        qreal leftSpacing = 0;
        qreal rightSpacing = 0;
        for (const Seen &other : drawn) {
            if (other.item == text || isAncestor(other.item, text) || isAncestor(text, other.item)
                || !isAncestor(row, other.item))
                continue;
            const QRectF band = other.rect & QRectF(other.rect.left(), box.top(), other.rect.width(), box.height());
            if (band.height() <= 1)
                continue;
            if (other.rect.left() >= box.right() - 0.5 && other.rect.left() < right) {
                right = other.rect.left();
                rightSpacing = spacing;
            } else if (other.rect.right() <= box.left() + 0.5 && other.rect.right() > left) {
                left = other.rect.right();
                leftSpacing = spacing;
            }
        }
        const qreal room = std::max<qreal>(0, right - rightSpacing - box.right())
                           + std::max<qreal>(0, box.left() - left - leftSpacing);
        if (room + 0.5 >= cut)
            findings << QStringLiteral("%1 is elided by %2 px beside %3 px of room in its row")
                            .arg(describe(text), QString::number(cut, 'f', 1), QString::number(room, 'f', 0));
    }
}

// What shows inside an item, itself included.
struct Inside {
    bool text = false;
    bool mark = false; // a symbol, a picture, a shape, or a spinner
    bool drawn = false;
};

// Walks the tree once, bottom up, and checks each row and control against what shows in it.
Inside checkEmptyControls(QQuickItem *item, const QQuickItem *root, const QSet<const QQuickItem *> &drawn,
                          QStringList &findings)
{
    Inside inside;
    if (!shown(item))
        return inside;
    if (drawn.contains(item)) {
        inside.drawn = true;
        if (isText(item))
            inside.text = hasText(item);
        else
            inside.mark = isSymbolOrImage(item);
    }
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        const Inside below = checkEmptyControls(child, root, drawn, findings);
        inside.text = inside.text || below.text;
        inside.mark = inside.mark || below.mark;
        inside.drawn = inside.drawn || below.drawn;
    }
    const QStringList names = qmlTypeNames(item);
    // A spinner stands in place of a label while its control works.
    if (inside.drawn && namedLike(names, QLatin1String("Spinner")))
        inside.mark = true;

    const bool row = namedLike(names, QLatin1String("Row"));
    // A switch or check box shows its state by its look, and its label stands beside it.
    const bool twoState = accessibleRole(item) == int(QAccessible::CheckBox);
    const bool control =
        !twoState && (inherits(item, "QQuickAbstractButton") || namedLike(names, QLatin1String("Chip")));
    // A row or control that draws nothing at all is not seen; one partly scrolled or clipped
    // out of sight is not judged, since its label may be the part that is hidden.
    const QRectF whole(0, 0, item->width(), item->height());
    const QRectF seen = shownPart(item, whole, root);
    const bool seenWhole = seen.width() >= whole.width() - 0.5 && seen.height() >= whole.height() - 0.5;
    if (inside.drawn && item->width() >= 1 && item->height() >= 1 && seenWhole) {
        if (row && !inside.text)
            findings << QStringLiteral("%1 shows no text").arg(describe(item));
        else if (!row && control && !inside.text && !inside.mark)
            findings << QStringLiteral("%1 shows no text or symbol").arg(describe(item));
    }
    return inside;
}

} // namespace

QStringList checkLayout(QQuickItem *root)
{
    QList<Seen> texts;
    QList<Seen> drawn;
    collect(root, root, texts, drawn);
    QStringList findings;
    checkOverlaps(texts, findings);
    checkElisions(texts, drawn, root, findings);
    QSet<const QQuickItem *> drawnItems;
    for (const Seen &seen : std::as_const(drawn))
        drawnItems.insert(seen.item);
    checkEmptyControls(root, root, drawnItems, findings);
    return findings;
}
