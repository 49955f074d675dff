// The Monte Carlo of the parts' tolerances inside the application: 10^6 draws of the example at
// 220 pF, C +-5 %, R +-1 %, on one worker and on every core of a pool started once, as the
// window's is. Counter: the efficiency, one worker's time / cores over the time on every core
// (at least 1 / 1.3 is the bound), each the best of five.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <thread>

#include "bench_conditions.h"
#include "circuits.h"
#include "core/parallel/worker_pool.h"
#include "core/parts/part_tolerances.h"
#include "ui/common/message_box.h"
#include "ui/finish_run.h"
#include "ui/main/main_window.h"
#include "ui/parts/parts_window.h"
#include "ui/waveform/waveform_window.h"

namespace {

vantelio::MonteCarloInput Draws() {
    vantelio::MonteCarloInput input;
    input.circuit = vantelio::testing::ExampleCircuit(1000, 10, 1000);
    input.circuit.C = 220e-12;
    input.tolerances = {0.05, 0.01, 0};
    input.draws = 1000000;
    input.histogramLow = 0.09;
    input.histogramHigh = 0.11;
    return input;
}

vantelio::WorkerPool& Pool() {
    static vantelio::WorkerPool pool(std::max(1u, std::thread::hardware_concurrency()) - 1);
    return pool;
}

double Seconds(unsigned workers) {
    double best = 1e300;
    for (int k = 0; k < 5; ++k) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(vantelio::RunMonteCarlo(Draws(), Pool(), workers));
        best = std::min(best, static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    return best;
}

void BM_MonteCarlo(benchmark::State& state) {
    const auto workers = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(vantelio::RunMonteCarlo(Draws(), Pool(), workers));
    }
    if (workers == 0) {
        state.counters["efficiency"] = Seconds(1) / Pool().size() / Seconds(0);
    }
}

// In the program: the example at 220 pF shown, "Componenti e tolleranze" open with M = 10^4, and
// the tolerance of C changed (5 %, 6 %, in turn). Measured from the change to the results shown
// and painted: the worst case at once, the draws on the window's pool, their result posted back
// and drawn. Counters: the 95th percentile and the largest, in ms (a frame is 16.7 ms).
void BM_PartsFollowAChange(benchmark::State& state) {
    vantelio::SetMessageHandler([](const QString&) {});
    vantelio::CircuitState circuit;
    vantelio::MainWindow window(circuit);
    window.fillExampleData();
    window.designCapacitor();
    window.verificationField(vantelio::VerificationField::Capacitance)->setText(QStringLiteral("2.2E-01"));
    window.runVerification();
    vantelio::testing::FinishRun(window.verification());
    window.openParts();
    vantelio::PartsWindow* parts = window.partsWindow();
    parts->drawsField()->setText(QStringLiteral("10000"));
    while (parts->drawing()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    int drawn = 0;
    QObject::connect(parts, &vantelio::PartsWindow::drawsFinished, parts, [&drawn] { ++drawn; });
    std::vector<double> milliseconds;
    bool six = true;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const int before = drawn;
        parts->toleranceField(0)->setText(six ? QStringLiteral("6") : QStringLiteral("5"));
        six = !six;
        while (drawn == before) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        QCoreApplication::processEvents();  // the labels' and the histogram's paint
        milliseconds.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    if (!milliseconds.empty()) {
        state.counters["p95_ms"] = milliseconds[milliseconds.size() * 95 / 100];
        state.counters["max_ms"] = milliseconds.back();
    }
    window.waveformWindow()->close();
    vantelio::SetMessageHandler({});
}

}  // namespace

void RegisterPartsBenchmarks() {
    benchmark::RegisterBenchmark("BM_PartsFollowAChange", BM_PartsFollowAChange)
        ->Unit(benchmark::kMillisecond);
    // 1: one worker; 0: every core.
    benchmark::RegisterBenchmark("BM_MonteCarlo", BM_MonteCarlo)
        ->Arg(1)
        ->Arg(0)
        ->Unit(benchmark::kMillisecond);
}
