// The practice orb's frames per second under the software renderer: each iteration moves
// the orb's time on by one display frame (the parameters for that instant, the scene's
// update) and renders the window once, as the live practice page does on every frame.
// One benchmark per buyer status, since each draws other layers.
#include "Cadro/practice/PracticeOrbFrames.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Cadro_ToolkitPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_PracticePlugin)

namespace {

using cadro::practice::PracticeOrbFrames;

constexpr double frameSeconds = 1.0 / 60;

void orbFrame(benchmark::State &state)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Cadro.Practice\n"
                      "Window { width: 240; height: 200; visible: true\n"
                      "  PracticeOrb { objectName: \"orb\"; anchors.centerIn: parent; animating: false } }",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    auto *orb = window->findChild<QQuickItem *>(QStringLiteral("orb"));
    orb->setProperty("status", int(state.range(0)));

    double seconds = 0;
    for (auto _ : state) {
        seconds += frameSeconds;
        orb->setProperty("seconds", seconds);
        // Renders the scene as it now stands, the way a display frame would.
        benchmark::DoNotOptimize(window->grabWindow());
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(orbFrame)
    ->ArgName("status")
    ->Arg(PracticeOrbFrames::Listening)
    ->Arg(PracticeOrbFrames::Processing)
    ->Arg(PracticeOrbFrames::Speaking)
    ->Arg(PracticeOrbFrames::Paused)
    ->Unit(benchmark::kMicrosecond);
