// Simulation and extrema costs. BM_BareLoop is the floor: the same arithmetic, with the
// capacitor voltage carried in a register, without any check, on the same arrays.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/circuit_state.h"
#include "core/transient_simulation.h"
#include "core/waveform_extrema.h"
#include "circuits.h"

namespace {

using vantelio::CircuitState;

using vantelio::testing::ExampleCircuit;

// Tau = 1 s against a period of 100 us: nowhere near a steady state within NI periods.
CircuitState SlowCircuit() {
    CircuitState s = ExampleCircuit();
    s.R = 1e6;
    s.C = 1e-6;
    s.N = 100000;
    s.NI = 100;
    return s;
}

void BareLoop(CircuitState& s) {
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

void Steps(benchmark::State& state, const CircuitState& c) {
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(c.N) * c.NI * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

// The floor: the arithmetic without checks.
void BareLoopOn(benchmark::State& state, CircuitState s) {
    for (auto _ : state) {
        BareLoop(s);
        benchmark::DoNotOptimize(s.Vo.data());
        benchmark::ClobberMemory();
    }
    Steps(state, s);
}

// SimulatePeriods, with or without the steady-state stop.
void SimulateOn(benchmark::State& state, CircuitState s, bool steadyStateStop) {
    vantelio::SimulationOptions options;
    options.steadyStateStop = steadyStateStop;
    std::int32_t periods = 0;
    for (auto _ : state) {
        periods = vantelio::SimulatePeriods(s, options).periodsRun;
        benchmark::DoNotOptimize(s.Vo.data());
        benchmark::ClobberMemory();
    }
    state.counters["periods"] = periods;
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(s.N) * periods * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void BM_BareLoop(benchmark::State& state) {
    BareLoopOn(state, ExampleCircuit());
}
void BM_SimulateFull(benchmark::State& state) {
    SimulateOn(state, ExampleCircuit(), false);
}
void BM_SimulateDefault(benchmark::State& state) {
    SimulateOn(state, ExampleCircuit(), true);
}
void BM_SlowBareLoop(benchmark::State& state) {
    BareLoopOn(state, SlowCircuit());
}
void BM_SimulateSlow(benchmark::State& state) {
    SimulateOn(state, SlowCircuit(), true);
}

void BM_Extrema(benchmark::State& state) {
    CircuitState s = ExampleCircuit();
    s.N = 1'000'000;
    s.NI = 2;
    vantelio::SimulatePeriods(s);
    for (auto _ : state) {
        vantelio::FindMaxAbsVo(s);
        vantelio::FindMaxAbsVi(s);
        vantelio::FindMinVo(s);
        benchmark::DoNotOptimize(s.MinVo);
    }
}

}  // namespace

BENCHMARK(BM_BareLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulateFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulateDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlowBareLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulateSlow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Extrema)->Unit(benchmark::kMillisecond);
