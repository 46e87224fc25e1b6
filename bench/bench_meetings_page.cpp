// The Meetings page over a long list from the fake service, as the panel shows it: a
// signed-in desktop of the test rig whose service answers the list with N meetings (one
// every nine hours back from now, so a thousand are a year), the page made in a window of
// the panel's size under the software renderer. Each run measures
//   first_rows_ms   from the page's creation (which asks for the list) to the first frame
//                   rendered with its rows (the manual time of the benchmark);
//   after_answer_ms from the list's arrival in the panel model to that frame;
//   rss_MB          growth of the resident memory from before the page to that frame, and
//   rss_scroll_MB   after the scrolling below;
//   scroll_cpu_pct  the process's processor time over 5 s of scrolling, the page moved 120
//                   at a time 30 times a second and back at either end, as a share of one
//                   core (scrolled_px: how far the page went meanwhile).
// Real time, so no timed test: run it by hand on a quiet machine (scripts/bench.sh).
#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/shell/DesktopController.h"
#include "tests/support/rig/DesktopRig.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(Cadro_ToolkitPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_PanelPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_HistoryPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_TestRigPlugin)

namespace {

using cadro::test::DesktopRig;

QString meetings(int count)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"id", QStringLiteral("m%1").arg(i)},
                                {"mode", i % 3 ? "sales" : "coldcalling"},
                                {"title", QStringLiteral("Meeting %1 with a prospect").arg(i)},
                                {"started_at", now.addSecs(-qint64(i) * 9 * 3600).toString(Qt::ISODate)},
                                {"duration_seconds", 300 + i % 2400},
                                {"signal_count", i % 7}});
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

double residentMB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 / (1024 * 1024) : 0;
}

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs the event loop until `done` or `ms` have passed; false on the time-out.
bool spinUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void spinFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    spinUntil([&] { return clock.elapsed() >= ms; }, ms + 1000);
}

constexpr char pageWindow[] = R"(
import QtQuick
import Cadro.Panel
import Cadro.History
Window {
    id: win
    required property var desktop
    property Item page: null
    width: 560
    height: 640
    visible: true
    Component { id: pageComponent; SessionsSection { width: 520 } }
    function openPage() {
        desktop.appPanel.select(AppSection.Sessions)
        page = pageComponent.createObject(win.contentItem, {
            page: desktop.panelController.currentPage(), model: desktop.appPanel, controller: desktop })
    }
}
)";

void meetingsPage(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString answer = meetings(count);
    for (auto _ : state) {
        DesktopRig rig;
        if (!rig.stage(DesktopRig::SignedIn)) {
            state.SkipWithError("the rig did not sign in");
            return;
        }
        rig.answer(QStringLiteral("GET"), QStringLiteral("/sessions"), 200, answer);

        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(pageWindow, QUrl());
        std::unique_ptr<QObject> root(component.createWithInitialProperties(
            {{QStringLiteral("desktop"), QVariant::fromValue(rig.desktop())}}));
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        if (!window) {
            state.SkipWithError(qPrintable(component.errorString()));
            return;
        }
        // The empty window's first frames, then the figures before the page.
        int frames = 0;
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { ++frames; });
        spinUntil([&] { return frames > 0; }, 10000);
        spinFor(200);
        const double rssBefore = residentMB();

        QElapsedTimer clock;
        qint64 answeredAt = -1;
        qint64 firstRowsAt = -1;
        QQuickItem *rows = nullptr;
        QObject::connect(rig.panel(), &cadro::panel::AppPanelModel::sessionsChanged, window, [&] {
            if (answeredAt < 0)
                answeredAt = clock.nsecsElapsed();
        });
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
            if (firstRowsAt >= 0 || answeredAt < 0)
                return;
            auto *page = root->property("page").value<QQuickItem *>();
            // The rows are a repeater's ("days"), or the page's scroll area is a view of them.
            rows = page ? page->findChild<QQuickItem *>(QStringLiteral("days")) : nullptr;
            if (!rows && page)
                rows = page->findChild<QQuickItem *>(QStringLiteral("scrollArea"));
            // A repeater has made all its rows once its count is set; a view that builds rows
            // on demand has painted once its first row is built.
            bool painted = false;
            if (rows && rows->metaObject()->indexOfMethod("itemAtIndex(int)") >= 0) {
                QQuickItem *first = nullptr;
                QMetaObject::invokeMethod(rows, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, first), Q_ARG(int, 0));
                painted = first != nullptr;
            } else {
                painted = rows && rows->property("count").toInt() > 0;
            }
            if (painted)
                firstRowsAt = clock.nsecsElapsed();
        });
        clock.start();
        QMetaObject::invokeMethod(root.get(), "openPage");
        if (!spinUntil([&] { return firstRowsAt >= 0; }, 120000)) {
            state.SkipWithError("no rows were painted");
            return;
        }
        state.SetIterationTime(double(firstRowsAt) / 1e9);
        spinFor(200);
        const double rssShown = residentMB();

        // The page's scroll area moved 120 at a time, as a wheel's notch or a drag moves it,
        // turning back at either end.
        auto *page = root->property("page").value<QQuickItem *>();
        auto *flick = page->findChild<QQuickItem *>(QStringLiteral("scrollArea"));
        int direction = 1;
        QElapsedTimer scrolling;
        QEventLoop loop;
        QTimer notches;
        notches.setInterval(1000 / 30);
        // How far the page went, to show that the wheel moved it.
        double travelled = 0;
        double lastY = flick->property("contentY").toDouble();
        QObject::connect(&notches, &QTimer::timeout, &loop, [&] {
            const double y = flick->property("contentY").toDouble();
            travelled += std::abs(y - lastY);
            lastY = y;
            if (flick->property("atYEnd").toBool() && direction > 0)
                direction = -1;
            else if (flick->property("atYBeginning").toBool() && direction < 0)
                direction = 1;
            flick->setProperty("contentY", y + 120 * direction);
        });
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        // The event loop sleeps between notches and frames, as the application's does.
        const double cpuBefore = cpuSeconds();
        scrolling.start();
        notches.start();
        loop.exec();
        notches.stop();
        const double cpu = cpuSeconds() - cpuBefore;
        const double wall = double(scrolling.nsecsElapsed()) / 1e9;

        state.counters["first_rows_ms"] = double(firstRowsAt) / 1e6;
        state.counters["after_answer_ms"] = double(firstRowsAt - answeredAt) / 1e6;
        state.counters["rss_MB"] = rssShown - rssBefore;
        state.counters["rss_scroll_MB"] = residentMB() - rssBefore;
        state.counters["scroll_cpu_pct"] = 100 * cpu / wall;
        state.counters["scrolled_px"] = travelled;
        root.reset();
    }
}

} // namespace

BENCHMARK(meetingsPage)
    ->ArgName("meetings")
    ->Arg(1)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
