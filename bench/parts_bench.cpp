// The Monte Carlo of the parts' tolerances inside the application: 10^6 draws of the example at
// 220 pF, C +-5 %, R +-1 %, on one worker and on every core. Counter: the efficiency, one
// worker's time / cores over the time on every core (at least 1 / 1.3 is the bound).

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <thread>

#include "bench_conditions.h"
#include "circuits.h"
#include "core/parts/part_tolerances.h"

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

double Seconds(unsigned workers) {
    QElapsedTimer timer;
    timer.start();
    benchmark::DoNotOptimize(vantelio::RunMonteCarlo(Draws(), workers));
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

void BM_MonteCarlo(benchmark::State& state) {
    const auto workers = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(vantelio::RunMonteCarlo(Draws(), workers));
    }
    if (workers == 0) {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        state.counters["efficiency"] = Seconds(1) / cores / Seconds(0);
    }
}

}  // namespace

void RegisterPartsBenchmarks() {
    // 1: one worker; 0: every core.
    benchmark::RegisterBenchmark("BM_MonteCarlo", BM_MonteCarlo)
        ->Arg(1)
        ->Arg(0)
        ->Unit(benchmark::kMillisecond);
}
