#pragma once

// How far circuits built from real parts fall from the design: the exact steady fall (and rise)
// of a circuit as a share of its phase (core/exact/exact_solution.h); the lowest and highest at
// the corners of the tolerance box of C, R and Rs; and a Monte Carlo of circuits drawn within the
// tolerances, each evaluated in closed form.
//
// The draws are reproducible: draw i's factors come from a counter-based generator keyed by the
// seed and i alone, the draws are summed in fixed blocks in index order and the blocks reduced
// in index order, so that a seed gives the same bits on any number of workers.

#include <atomic>
#include <cstdint>
#include <vector>

#include "core/fields/circuit_state.h"

namespace vantelio {

// The exact steady fall of the output to percent of E after the rising edge, as a share of ton,
// and the rise to -percent of E after the falling edge, as a share of toff; NaN where the phase
// never gets there.
double SteadyFallShare(const CircuitState& circuit, double percent);
double SteadyRiseShare(const CircuitState& circuit, double percent);

// Tolerances as fractions (0.05 for 5 %).
struct PartTolerances {
    double c = 0.05;
    double r = 0.01;
    double rs = 0;
};

// The circuit with C, R and Rs scaled by their factors.
CircuitState WithFactors(CircuitState circuit, double c, double r, double rs);

// The lowest and highest fall and rise shares over the corners of the tolerance box, and the
// corner circuits of the lowest and highest fall. A corner whose phase never gets to the level
// counts as the slowest: its share is infinite.
struct WorstCase {
    double fallLow = 0;
    double fallHigh = 0;
    double riseLow = 0;
    double riseHigh = 0;
    CircuitState fastest;  // the corner of the lowest fall
    CircuitState slowest;  // the corner of the highest fall
};
WorstCase WorstCaseCorners(const CircuitState& circuit, const PartTolerances& tolerances, double percent);

enum class Spread {
    Uniform,  // each factor uniform within 1 +- tolerance
    Normal,   // each factor normal about 1 with sigma = tolerance / 3
};

struct MonteCarloInput {
    CircuitState circuit;
    PartTolerances tolerances;
    Spread spread = Spread::Uniform;
    double percent = 10;     // the goal's level, % of E
    double goalShare = 0.1;  // the goal's share of ton, as a fraction: a draw meets it at or below
    std::uint64_t seed = 1;
    std::int64_t draws = 100000;
    // The fall shares the histogram spans, in bins of equal width.
    double histogramLow = 0;
    double histogramHigh = 1;
    int bins = 50;
};

struct MonteCarloResult {
    std::int64_t draws = 0;      // taken
    std::int64_t invalid = 0;    // C <= 0, R <= 0 or Rs < 0: counted, never evaluated
    std::int64_t unreached = 0;  // evaluated, the level never reached within ton
    std::int64_t met = 0;        // fall share at or below the goal's
    double mean = 0;             // of the fall shares reached
    double spread = 0;           // their standard deviation
    double low = 0;              // their 1 % and 99 % points, to a bin of kQuantileBins
    double high = 0;
    std::vector<std::int64_t> histogram;  // draws per bin; under and over the span not counted
    std::int64_t underHistogram = 0;
    std::int64_t overHistogram = 0;
    bool cancelled = false;
    double metShare() const { return draws > 0 ? static_cast<double>(met) / static_cast<double>(draws) : 0; }
};

inline constexpr std::int64_t kDrawsPerBlock = 1024;
inline constexpr int kQuantileBins = 1 << 14;

// The factors of draw index under a seed: C's, R's and Rs's.
struct DrawFactors {
    double c;
    double r;
    double rs;
};
DrawFactors FactorsOfDraw(std::uint64_t seed, std::int64_t index, const PartTolerances& tolerances,
                          Spread spread);

class WorkerPool;

// The draws on workers threads (0: the machine's cores); a stop request ends them at the next
// block, with what was done marked cancelled. The first form starts its threads for the call,
// the second takes them from a pool (workers 0: all of the pool's).
MonteCarloResult RunMonteCarlo(const MonteCarloInput& input, unsigned workers = 0,
                               const std::atomic<bool>* stop = nullptr);
MonteCarloResult RunMonteCarlo(const MonteCarloInput& input, WorkerPool& pool, unsigned workers = 0,
                               const std::atomic<bool>* stop = nullptr);

}  // namespace vantelio
