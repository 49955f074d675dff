// A run of "Grafici" through the run service at large N and one period, side by side with the
// simulation alone and with the simulation followed by the deviation in one pass after it: what
// the deviation from the exact solution adds to a run, taken while the loop writes the last
// period or after it.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>

#include "app/deviation_follower.h"
#include "app/run_service.h"
#include "bench_conditions.h"
#include "circuits.h"
#include "core/exact/exact_deviation.h"
#include "core/run/transient_simulation.h"

namespace {

using vantelio::testing::ExampleCircuit;

// The simulation alone, on the arrays of the last run.
void BM_RunLoopAlone(benchmark::State& state) {
    vantelio::SimulatedRun s = ExampleCircuit(static_cast<std::int32_t>(state.range(0)), 10, 1);
    vantelio::SimulatePeriods(s);
    for (auto _ : state) {
        vantelio::SimulatePeriods(s);
        benchmark::DoNotOptimize(s.Vo.data());
    }
}

// The simulation, then the deviation in one pass over the arrays.
void BM_RunLoopThenDeviation(benchmark::State& state) {
    vantelio::SimulatedRun s = ExampleCircuit(static_cast<std::int32_t>(state.range(0)), 10, 1);
    vantelio::SimulatePeriods(s);
    for (auto _ : state) {
        vantelio::SimulatePeriods(s);
        benchmark::DoNotOptimize(vantelio::DeviationFromExact(s).volts);
    }
}

// The simulation with the deviation taken alongside it on its own thread, as the run service's
// worker makes them.
void BM_RunLoopWithDeviationAlongside(benchmark::State& state) {
    vantelio::SimulatedRun s = ExampleCircuit(static_cast<std::int32_t>(state.range(0)), 10, 1);
    vantelio::SimulatePeriods(s);
    for (auto _ : state) {
        vantelio::RunControl control;
        vantelio::SimulationOptions options;
        options.control = &control;
        vantelio::DeviationFollower deviation(s, control);
        vantelio::SimulatePeriods(s, options);
        benchmark::DoNotOptimize(deviation.finish().volts);
    }
}

// The service's run: its thread, the loop with the deviation taken alongside, the record
// handed back through the event loop; the record let go at once, so that the next run reuses
// its arrays.
void BM_RunService(benchmark::State& state) {
    vantelio::MemoryBudget budget;
    vantelio::RunService service(budget);
    const vantelio::CircuitState circuit = ExampleCircuit(static_cast<std::int32_t>(state.range(0)), 10, 1);
    QEventLoop loop;
    QObject::connect(&service, &vantelio::RunService::ended, &loop, [&] {
        benchmark::DoNotOptimize(service.takeRun());
        loop.quit();
    });
    const auto once = [&] {
        service.start(circuit, {}, 0);
        loop.exec();
    };
    once();
    for (auto _ : state) {
        once();
    }
}

}  // namespace

void RegisterRunBenchmarks() {
    for (auto* bench :
         {benchmark::RegisterBenchmark("BM_RunLoopAlone", BM_RunLoopAlone),
          benchmark::RegisterBenchmark("BM_RunLoopThenDeviation", BM_RunLoopThenDeviation),
          benchmark::RegisterBenchmark("BM_RunLoopWithDeviationAlongside", BM_RunLoopWithDeviationAlongside),
          benchmark::RegisterBenchmark("BM_RunService", BM_RunService)}) {
        bench->Arg(1'000'000)->Arg(10'000'000)->Arg(40'000'000)->Unit(benchmark::kMillisecond);
    }
}
