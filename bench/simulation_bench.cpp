// Simulation and extrema costs. BM_BareLoop is the floor: the same arithmetic, with the
// capacitor voltage carried in a register, without any check, on the same arrays.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bench_conditions.h"
#include "circuits.h"
#include "core/measure/waveform_extrema.h"
#include "core/run/simulated_run.h"
#include "core/run/transient_simulation.h"
#include "plot/cursor_readout.h"

namespace {

using vantelio::SimulatedRun;

using vantelio::testing::ExampleCircuit;

// Tau = 1 s against a period of 100 us: nowhere near a steady state within NI periods.
SimulatedRun SlowCircuit() {
    SimulatedRun s = ExampleCircuit();
    s.R = 1e6;
    s.C = 1e-6;
    s.N = 100000;
    s.NI = 100;
    return s;
}

void BareLoop(SimulatedRun& s) {
    const std::int32_t n = s.N;
    s.Dt = (1 / s.f) / static_cast<double>(n);
    s.Vc.assign(static_cast<std::size_t>(n) + 2, 0.0);
    s.Vo.assign(static_cast<std::size_t>(n) + 2, 0.0);
    s.Vi.assign(static_cast<std::size_t>(n) + 2, 0.0);
    double* vi = s.Vi.data();
    double* vc = s.Vc.data();
    double* vo = s.Vo.data();
    const double dt = s.Dt;
    const double t = (s.Rs + s.R) * s.C;
    const double cr = s.C * s.R;
    for (std::int32_t i = 1; i <= s.NI; ++i) {
        const auto on = static_cast<std::int32_t>(std::nearbyint(static_cast<double>(n) * s.D));
        const auto off = static_cast<std::int32_t>(std::nearbyint(static_cast<double>(n) * s.D + 1.0));
        const double b = (dt * s.E) / t;
        double cur = vc[1];
        for (std::int32_t j = 1; j <= on; ++j) {
            vi[j] = s.E;
            const double next = (b + cur) - (dt * cur) / t;
            vc[j + 1] = next;
            vo[j] = ((next - cur) * cr) / dt;
            cur = next;
        }
        vc[off] = vc[on];
        vi[off] = vi[on];
        vo[off] = vo[on];
        cur = vc[off];
        for (std::int32_t j = off; j <= n; ++j) {
            vi[j] = 0;
            const double next = cur - (dt * cur) / t;
            vc[j + 1] = next;
            vo[j] = ((next - cur) * cr) / dt;
            cur = next;
        }
        vc[1] = vc[n];
        vi[1] = vi[n];
        vo[1] = vo[n];
    }
}

// Leaves the upper halves of the vector registers in use, as code built for AVX may leave them
// when it returns without clearing them, where the processor has AVX.
void DirtyUpperState() {
#if defined(__x86_64__)
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) {
        asm volatile("vpcmpeqd %%ymm1, %%ymm1, %%ymm1" ::: "xmm1");
    }
#endif
}

void StepsPerSecond(benchmark::State& state, double stepsPerIteration) {
    state.counters["steps/s"] = benchmark::Counter(
        stepsPerIteration * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The floor: the arithmetic without checks, in the baseline instruction set.
void BareLoopOn(benchmark::State& state, SimulatedRun s, bool dirty) {
    for (auto _ : state) {
        if (dirty) {
            DirtyUpperState();
        }
        BareLoop(s);
        benchmark::DoNotOptimize(s.Vo.data());
        benchmark::ClobberMemory();
    }
    StepsPerSecond(state, static_cast<double>(s.N) * s.NI);
}

// SimulatePeriods with the given kernel, with or without the steady-state stop, and with or
// without a RunControl (the stop checks and progress of a run on the worker thread).
void SimulateOn(benchmark::State& state, SimulatedRun s, bool steadyStateStop,
                vantelio::SimulationKernel kernel, bool dirty, bool controlled) {
    vantelio::SimulationOptions options;
    options.steadyStateStop = steadyStateStop;
    options.kernel = kernel;
    vantelio::RunControl control;
    if (controlled) {
        options.control = &control;
    }
    std::int32_t periods = 0;
    for (auto _ : state) {
        if (dirty) {
            DirtyUpperState();
        }
        periods = vantelio::SimulatePeriods(s, options).periodsRun;
        benchmark::DoNotOptimize(s.Vo.data());
        benchmark::ClobberMemory();
    }
    state.counters["periods"] = periods;
    StepsPerSecond(state, static_cast<double>(s.N) * periods);
}

// The simulation alone at NI = 1 and N = range(0): on new arrays, or on the last run's (range(1) = 1).
void SimulateLargeOn(benchmark::State& state, bool dirty) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    const bool repeated = state.range(1) == 1;
    SimulatedRun s = ExampleCircuit(n, 10, 1);
    vantelio::SimulatePeriods(s);
    for (auto _ : state) {
        if (!repeated) {
            state.PauseTiming();
            s = ExampleCircuit(n, 10, 1);
            state.ResumeTiming();
        }
        if (dirty) {
            DirtyUpperState();
        }
        vantelio::SimulatePeriods(s);
        benchmark::DoNotOptimize(s.Vo.data());
    }
    state.SetLabel(repeated ? "repeated" : "first");
}

void ExtremaOn(benchmark::State& state, bool dirty) {
    SimulatedRun s = ExampleCircuit();
    s.N = 1'000'000;
    s.NI = 2;
    vantelio::SimulatePeriods(s);
    for (auto _ : state) {
        if (dirty) {
            DirtyUpperState();
        }
        vantelio::FindMaxAbsVo(s);
        vantelio::FindMaxAbsVi(s);
        vantelio::FindMinVo(s);
        benchmark::DoNotOptimize(s.MinVo);
    }
}

// The toolkit-free read-out of one mouse move (its extremum found again over N samples).
void ReadCursorOn(benchmark::State& state, bool dirty) {
    SimulatedRun s = vantelio::testing::SimulatedExample(static_cast<std::int32_t>(state.range(0)), 10);
    float y = 20;
    for (auto _ : state) {
        if (dirty) {
            DirtyUpperState();
        }
        benchmark::DoNotOptimize(vantelio::ReadCursor(s, 37.5f, y, vantelio::Trace::None, ","));
        y = y == 20 ? 90.0f : 20.0f;
    }
}

}  // namespace

void RegisterSimulationBenchmarks(const std::string& condition) {
    using vantelio::SimulationKernel;
    const bool dirty = condition == "DirtyUpperState";
    auto name = [&condition](const char* benchmark) { return std::string(benchmark) + "/" + condition; };
    // The bare loop, then SimulatePeriods with each kernel, on each circuit.
    const struct {
        const char* bare;
        const char* simulate;
        SimulatedRun circuit;
        bool steadyStateStop;
        bool baselineToo;  // also with the baseline kernel, for the runs long enough to compare
    } runs[] = {
        {"BM_BareLoop", "BM_SimulateFull", ExampleCircuit(), false, true},
        {nullptr, "BM_SimulateDefault", ExampleCircuit(), true, false},
        {"BM_SlowBareLoop", "BM_SimulateSlow", SlowCircuit(), true, true},
    };
    for (const auto& run : runs) {
        if (run.bare != nullptr) {
            benchmark::RegisterBenchmark(name(run.bare).c_str(), BareLoopOn, run.circuit, dirty)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(name(run.simulate).c_str(), SimulateOn, run.circuit, run.steadyStateStop,
                                     SimulationKernel::Automatic, dirty, false)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(name((std::string(run.simulate) + "/WithRunControl").c_str()).c_str(),
                                     SimulateOn, run.circuit, run.steadyStateStop,
                                     SimulationKernel::Automatic, dirty, true)
            ->Unit(benchmark::kMillisecond);
        if (run.baselineToo) {
            benchmark::RegisterBenchmark(
                name((std::string(run.simulate) + "/BaselineKernel").c_str()).c_str(), SimulateOn,
                run.circuit, run.steadyStateStop, SimulationKernel::Baseline, dirty, false)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark(name("BM_SimulateLarge").c_str(), SimulateLargeOn, dirty)
        ->ArgsProduct({{10'000'000, 40'000'000}, {0, 1}})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(name("BM_Extrema").c_str(), ExtremaOn, dirty)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(name("BM_ReadCursor").c_str(), ReadCursorOn, dirty)
        ->Arg(1000)
        ->Arg(1000000)
        ->Arg(10000000)
        ->Unit(benchmark::kMicrosecond);
}
