// The design curve's sweep on every core, inside the application: 64 points of the slow circuit
// (C = 1e7 nF, N = 1000, NI = 100000: 1e8 steps a point, no steady state) through the pool of
// workers and the event loop, against one point's single run.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <chrono>
#include <thread>

#include "app/sweep_service.h"
#include "bench_conditions.h"
#include "circuits.h"
#include "core/curve/design_sweep.h"
#include "core/measure/edge_measurement.h"

namespace {

using vantelio::CircuitState;
using vantelio::SweepRange;

constexpr std::int32_t kPoints = 64;

CircuitState SlowCircuit() {
    return vantelio::testing::ExampleCircuit(1000, 10, 100000);
}

SweepRange SlowRange() {
    // C from 1e7 to 2e7 nF: every point as slow as the first.
    return {vantelio::SweptValue::C, 1e7, 2e7, kPoints, vantelio::SweepScale::Linear};
}

// One point's single run, as "Grafici" makes it, measured.
void BM_SweepSingleRun(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(vantelio::RunSweepPoint(SlowCircuit(), SlowRange(), 0, 10, {}, ","));
    }
}

// The 64 points on the pool. Counters: the workers, the efficiency (64 x one run's time /
// min(64, workers), over the sweep's time: at least 0.8 is the bound of 1.25), and whether the
// first and last points are the single runs' bits.
void BM_Sweep(benchmark::State& state) {
    const auto single = [] {
        QElapsedTimer timer;
        timer.start();
        vantelio::RunSweepPoint(SlowCircuit(), SlowRange(), 0, 10, {}, ",");
        return static_cast<double>(timer.nsecsElapsed()) / 1e9;
    };
    double oneRun = single();
    vantelio::SweepService sweep;
    double seconds = 0;
    int sweeps = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QEventLoop loop;
        QObject::connect(&sweep, &vantelio::SweepService::finished, &loop, &QEventLoop::quit);
        sweep.start(SlowCircuit(), SlowRange(), 10, ",");
        loop.exec();
        seconds += static_cast<double>(timer.nsecsElapsed()) / 1e9;
        ++sweeps;
    }
    oneRun = std::min(oneRun, single());
    const double workers = sweep.workerCount();
    const double ideal = kPoints * oneRun / std::min<double>(kPoints, workers);
    state.counters["workers"] = workers;
    state.counters["efficiency"] = ideal / (seconds / sweeps);
    bool identical = true;
    for (const std::int32_t k : {0, kPoints - 1}) {
        const vantelio::SweepPoint alone =
            vantelio::RunSweepPoint(SlowCircuit(), SlowRange(), k, 10, {}, ",");
        const vantelio::SweepPoint& pooled = sweep.point(k);
        identical = identical && vantelio::testing::SameBits(alone.fallSeconds, pooled.fallSeconds) &&
                    vantelio::testing::SameBits(alone.riseSeconds, pooled.riseSeconds) &&
                    vantelio::testing::SameBits(alone.maxVo, pooled.maxVo) &&
                    vantelio::testing::SameBits(alone.minVo, pooled.minVo);
    }
    state.counters["identical"] = identical ? 1 : 0;
}

// "Annulla" during the sweep: from the request to the workers' end.
void BM_SweepCancel(benchmark::State& state) {
    vantelio::SweepService sweep;
    for (auto _ : state) {
        state.PauseTiming();
        QEventLoop loop;
        QObject::connect(&sweep, &vantelio::SweepService::finished, &loop, &QEventLoop::quit);
        sweep.start(SlowCircuit(), SlowRange(), 10, ",");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        state.ResumeTiming();
        sweep.cancel();
        loop.exec();
    }
}

}  // namespace

void RegisterSweepBenchmarks() {
    benchmark::RegisterBenchmark("BM_SweepSingleRun", BM_SweepSingleRun)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_Sweep", BM_Sweep)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(1);
    benchmark::RegisterBenchmark("BM_SweepCancel", BM_SweepCancel)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}
