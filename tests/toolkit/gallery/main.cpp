// Renders sheets of components offscreen to PNG files and checks them:
//
//     cadro_snapshots --out DIR SHEET.qml...
//
// Each sheet is drawn in a light and a dark window. Items whose objectName starts with
// "specimen:" are checked one by one: a specimen that renders as a single flat colour
// fails, and one with a property `interaction` ("hover", "press" or "focus") is also put
// in that state with the real pointer or keyboard focus, saved on its own, and fails
// when the state changes nothing (unless its `expectChange` is false). The whole sheet at
// rest is checked for faults of layout (LayoutCheck.h). Any Qt warning fails the run. Exit
// status 0 means every check passed.
#include <QDir>
#include <QGuiApplication>
#ifdef QT_WIDGETS_LIB
#include <QApplication>
#endif
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSet>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "Cadro/toolkit/Theme.h"
#include "LayoutCheck.h"

#include <cstdio>

// The application's modules come with cadro_qml_modules; the sheets also stage desktops
// from the test-only module.
Q_IMPORT_QML_PLUGIN(Cadro_TestRigPlugin)

namespace {

int warnings = 0;

void handler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        ++warnings;
        std::fprintf(stderr, "WARNING: %s\n", qPrintable(message));
    }
}

void collectSpecimens(QQuickItem *item, QList<QQuickItem *> &out)
{
    if (item->objectName().startsWith(QLatin1String("specimen:")) && item->isVisible())
        out.append(item);
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collectSpecimens(child, out);
}

// The first item at or below `item` that can take input focus the way the fields do.
QQuickItem *focusable(QQuickItem *item)
{
    if (item->metaObject()->indexOfMethod("forceInputFocus()") >= 0)
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = focusable(child))
            return found;
    }
    return nullptr;
}

QString fileSafe(QString name)
{
    name.remove(QLatin1String("specimen:"));
    for (QChar &c : name) {
        if (!c.isLetterOrNumber())
            c = QLatin1Char('-');
    }
    return name;
}

int distinctColours(const QImage &image)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            seen.insert(image.pixel(x, y));
            if (seen.size() > 1)
                return int(seen.size());
        }
    }
    return int(seen.size());
}

// Lets animations run out: hover fades take 0.12 s, press and quick springs under 0.4 s,
// the gentle spring and the staggered lists under 0.8 s.
void settle(int ms = 450)
{
    QTest::qWait(ms);
}

// The part of a grab of the whole window that `specimen` covers. (A grab renders the whole
// window in software, so the specimens at rest are cut from the sheet's one grab.)
QImage specimenIn(const QImage &whole, QQuickItem *specimen)
{
    const QRectF r = specimen->mapRectToScene(QRectF(0, 0, specimen->width(), specimen->height()));
    const qreal dpr = whole.devicePixelRatio();
    return whole.copy(QRectF(r.topLeft() * dpr, r.size() * dpr).toAlignedRect());
}

int renderSheet(QQmlEngine &engine, const QString &sheet, bool dark, const QDir &out)
{
    int failures = 0;
    const QString base = QFileInfo(sheet).completeBaseName() + (dark ? "-dark" : "-light");

    QQuickView view(&engine, nullptr);
    view.setColor(dark ? QColor(40, 40, 44) : QColor(236, 236, 240));
    view.setResizeMode(QQuickView::SizeViewToRootObject);
    view.setSource(QUrl::fromLocalFile(sheet));
    // The appearance belongs to the window; the sheet's items pick it up from there. (The
    // attached type is only known once the sheet has imported the toolkit.)
    if (auto *theme = qobject_cast<cadro::toolkit::Theme *>(
            qmlAttachedPropertiesObject<cadro::toolkit::Theme>(&view, true)))
        theme->setDark(dark);
    if (view.status() != QQuickView::Ready || !view.rootObject()) {
        const auto errors = view.errors();
        for (const auto &e : errors)
            std::fprintf(stderr, "%s\n", qPrintable(e.toString()));
        return 1;
    }
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return 1;
    // A sheet whose specimens load data from the rig's service says when they are done with
    // an `isReady()` function: the time a load takes depends on the machine's load.
    QObject *root = view.rootObject();
    if (root->metaObject()->indexOfMethod("isReady()") >= 0) {
        const auto ready = [root] {
            QVariant answer;
            QMetaObject::invokeMethod(root, "isReady", Q_RETURN_ARG(QVariant, answer));
            return answer.toBool();
        };
        if (!QTest::qWaitFor(ready, 20000)) {
            std::fprintf(stderr, "FAIL: %s never became ready\n", qPrintable(base));
            return 1;
        }
    }
    settle(900);

    const QImage whole = view.grabWindow();
    whole.save(out.filePath(base + ".png"));
    const QStringList layoutFaults = checkLayout(view.contentItem());
    for (const QString &fault : layoutFaults)
        std::fprintf(stderr, "FAIL: %s: %s\n", qPrintable(base), qPrintable(fault));
    failures += int(layoutFaults.size());

    QList<QQuickItem *> specimens;
    collectSpecimens(view.rootObject(), specimens);
    for (QQuickItem *specimen : std::as_const(specimens)) {
        const QString name = specimen->objectName().mid(9);
        const QImage rest = specimenIn(whole, specimen);
        if (rest.isNull() || distinctColours(rest) <= 1) {
            std::fprintf(stderr, "FAIL: %s (%s) renders empty\n", qPrintable(name), qPrintable(base));
            ++failures;
            continue;
        }
        const QString interaction = specimen->property("interaction").toString();
        if (interaction.isEmpty())
            continue;

        QQuickItem *target = specimen->property("target").value<QQuickItem *>();
        if (!target)
            target = specimen;
        // `spot` is where to point, as fractions of the target's size (default the centre).
        const QVariant spotValue = specimen->property("spot");
        const QPointF spot = spotValue.isValid() ? spotValue.toPointF() : QPointF(0.5, 0.5);
        const QPoint centre =
            target->mapToScene(QPointF(target->width() * spot.x(), target->height() * spot.y())).toPoint();
        if (interaction == QLatin1String("hover")) {
            QTest::mouseMove(&view, centre);
        } else if (interaction == QLatin1String("press")) {
            QTest::mouseMove(&view, centre);
            QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, centre);
        } else if (interaction == QLatin1String("focus")) {
            if (QQuickItem *field = focusable(target))
                QMetaObject::invokeMethod(field, "forceInputFocus");
        }
        settle();
        const QImage changed = specimenIn(view.grabWindow(), specimen);
        changed.save(out.filePath(base + "-" + fileSafe(name) + ".png"));
        const QVariant expect = specimen->property("expectChange");
        if ((!expect.isValid() || expect.toBool()) && changed == rest) {
            std::fprintf(stderr, "FAIL: %s (%s) looks the same when %s\n", qPrintable(name), qPrintable(base),
                         qPrintable(interaction));
            ++failures;
        }
        if (interaction == QLatin1String("press"))
            QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseMove(&view, QPoint(view.width() - 1, view.height() - 1));
        if (interaction == QLatin1String("focus"))
            view.rootObject()->forceActiveFocus();
        settle();
    }
    std::printf("%s: %d specimens, %d failures -> %s\n", qPrintable(base), int(specimens.size()), failures,
                qPrintable(out.filePath(base + ".png")));
    return failures;
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(handler);
    // A program that links the widgets module (the rig's desktop does) gets QtTest's mouse
    // events only through a QApplication.
#ifdef QT_WIDGETS_LIB
    QApplication app(argc, argv);
#else
    QGuiApplication app(argc, argv);
#endif

    QStringList args = app.arguments().mid(1);
    QString outDir = QStringLiteral("snapshots");
    QStringList sheets;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--out") && i + 1 < args.size())
            outDir = args[++i];
        else if (args[i].endsWith(QLatin1String(".qml")))
            sheets << args[i];
    }
    if (sheets.isEmpty()) {
        std::fprintf(stderr, "usage: cadro_snapshots --out DIR SHEET.qml...\n");
        return 2;
    }
    QDir().mkpath(outDir);
    const QDir out(outDir);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

    int failures = 0;
    for (const QString &sheet : std::as_const(sheets)) {
        failures += renderSheet(engine, sheet, false, out);
        failures += renderSheet(engine, sheet, true, out);
    }
    if (warnings > 0)
        std::fprintf(stderr, "FAIL: %d warning(s)\n", warnings);
    return failures == 0 && warnings == 0 ? 0 : 1;
}
