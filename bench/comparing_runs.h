#pragma once

// The runs the comparing benchmarks show: the example at N = 1e7, NP = 10 with C k times the
// design's (k = 1 to 5), each simulated once for the whole program.

#include <array>
#include <memory>

#include "circuits.h"
#include "core/run/transient_simulation.h"

inline const vantelio::RunRecord& ComparingRun(int k) {
    static const std::array<vantelio::RunRecord, 5> runs = [] {
        std::array<vantelio::RunRecord, 5> made;
        for (int c = 1; c <= 5; ++c) {
            vantelio::SimulatedRun s = vantelio::testing::ExampleCircuit(10'000'000, 10, 1000);
            s.C = s.C * c;
            vantelio::SimulatePeriods(s);
            made[static_cast<std::size_t>(c - 1)] =
                std::make_shared<const vantelio::SimulatedRun>(std::move(s));
        }
        return made;
    }();
    return runs[static_cast<std::size_t>(k - 1)];
}
