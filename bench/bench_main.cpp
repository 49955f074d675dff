// The benchmarks in the conditions the program meets: first in a plain process, before any of
// the toolkit is loaded; then inside a QApplication (offscreen unless QT_QPA_PLATFORM says
// otherwise) that has shown the main window, as the program runs a simulation; then once more
// with the upper halves of the vector registers left in use before each iteration, the state
// in which legacy-SSE code can slow down. The ratio of the conditions shows such a slowdown.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench_conditions.h"
#include "core/fields/circuit_state.h"
#include "core/run/allocator_policy.h"
#include "ui/main/main_window.h"

int main(int argc, char* argv[]) {
    vantelio::MapLargeBlocksOnTheirOwn();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // One reporter for both runs: the library's default one does not survive its first run.
    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    RegisterSimulationBenchmarks("PlainProcess");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::ClearRegisteredBenchmarks();

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantelio"));
    vantelio::CircuitState state;
    vantelio::MainWindow window(state);
    window.show();
    QApplication::processEvents();
    RegisterSimulationBenchmarks("InApplication");
    RegisterSimulationBenchmarks("DirtyUpperState");
    RegisterPlotBenchmarks();
    RegisterSweepBenchmarks();
    RegisterRunBenchmarks();
    RegisterPartsBenchmarks();
    RegisterTuningBenchmarks();
    RegisterReportBenchmarks();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
