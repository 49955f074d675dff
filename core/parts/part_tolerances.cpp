/*
 * Works out how tolerances of C, R and Rs spread the fall and rise times, by trying the extreme
 * combinations and by random draws. WorstCaseCorners does the former; RunMonteCarlo draws factors,
 * scales the circuit, takes the fall as a share of ton and gathers counts, moments and histograms.
 * Each draw depends only on its inputs and index, and blocks of draws are merged in index order,
 * so a completed result does not depend on the number of workers.
 */
#include "core/parts/part_tolerances.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <thread>

#include "core/exact/exact_solution.h"
#include "core/parallel/worker_pool.h"

namespace vantelio {
namespace {

constexpr double kNotReached = std::numeric_limits<double>::quiet_NaN();

// SplitMix64's output function: a bijection of 64 bits whose every output bit depends on every
// input bit.
constexpr std::uint64_t Mix(std::uint64_t x) {
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// A uniform double in [0, 1) for stream k of draw index under the seed.
double Uniform(std::uint64_t seed, std::int64_t index, std::uint64_t k) {
    // Gives each draw eight counters, so k must stay below 8: draw 3 with k = 5 uses 29, and draw
    // 4 starts at 32. The shift below keeps the top 53 bits, as many as a double holds, so the
    // result stays under 1.
    const std::uint64_t counter = static_cast<std::uint64_t>(index) * 8 + k;
    return static_cast<double>(Mix(Mix(seed) ^ Mix(counter + 0x9e3779b97f4a7c15ULL)) >> 11) * 0x1.0p-53;
}

// Standard normal by Box and Muller from two streams.
double Normal(std::uint64_t seed, std::int64_t index, std::uint64_t k) {
    // Turning the range round keeps 0 out of the logarithm, which would be minus infinity there.
    const double u = 1 - Uniform(seed, index, k);  // in (0, 1]
    const double v = Uniform(seed, index, k + 1);
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * std::numbers::pi * v);
}

// The tolerance is the half-width of the uniform spread but three standard deviations of the
// normal one. With 0.06, a uniform value of 0.75 gives 1.03 and a normal value of -1.5 gives 0.97.
// The normal spread is not cut off, so a factor can lie outside the tolerance.
double Factor(std::uint64_t seed, std::int64_t index, std::uint64_t k, double tolerance, Spread spread) {
    // Returning early shifts no other part's values, because streams are chosen by k and not used
    // up in turn.
    if (tolerance == 0) {
        return 1;
    }
    return spread == Spread::Uniform ? 1 + tolerance * (2 * Uniform(seed, index, k) - 1)
                                     : 1 + tolerance / 3 * Normal(seed, index, k);
}

// What one block of draws adds, in index order within it.
struct Block {
    // draws is the sum of invalid, unreached and reached; met counts a part of reached.
    std::int64_t draws = 0;
    std::int64_t invalid = 0;
    std::int64_t unreached = 0;
    std::int64_t met = 0;
    std::int64_t reached = 0;
    double mean = 0;
    double m2 = 0;  // the sum of squared deviations from the mean
};

// The two moments of a and then b, as one run of a's draws followed by b's.
void Merge(Block& a, const Block& b) {
    const std::int64_t n = a.reached + b.reached;
    // Avoids 0 / 0 when both are empty. Two draws of mean 0.2 joined by two of mean 0.4 give mean
    // 0.3 and add 0.2 x 0.2 x 1 = 0.04 to m2.
    if (b.reached > 0) {
        const double delta = b.mean - a.mean;
        a.mean += delta * (static_cast<double>(b.reached) / static_cast<double>(n));
        a.m2 += b.m2 + delta * delta *
                           (static_cast<double>(a.reached) * static_cast<double>(b.reached) /
                            static_cast<double>(n));
    }
    // Set only now, as the sums above need a's old count.
    a.reached = n;
    a.draws += b.draws;
    a.invalid += b.invalid;
    a.unreached += b.unreached;
    a.met += b.met;
}

// Counts of draws per bin of a span; integers, so that the workers' sums are one whatever their order.
struct Histogram {
    Histogram(double from, double to, int bins)
        : low(from), high(to), counts(static_cast<std::size_t>(bins)) {}
    void add(double share) {
        if (share < low) {
            ++under;
        } else if (share >= high) {
            ++over;
        } else {
            // On a span of 0 to 1 with 10 bins, 0.37 falls in bin 3. Rounding can lift a share
            // just below high to the bin count itself, hence the cap on the index.
            const auto bin =
                static_cast<std::size_t>((share - low) / (high - low) * static_cast<double>(counts.size()));
            ++counts[std::min(bin, counts.size() - 1)];
        }
    }
    // Both must have the same span and number of bins, as counts are added by position.
    void add(const Histogram& other) {
        for (std::size_t k = 0; k < counts.size(); ++k) {
            counts[k] += other.counts[k];
        }
        under += other.under;
        over += other.over;
    }
    // The share below which the given fraction of all counted lies, at the bin's middle.
    double quantile(double fraction, std::int64_t total) const {
        // For 0.01 of 1000 the answer is the bin in which the running count reaches 10. When that
        // point lies outside the span the nearer edge is returned, and a total of 0 gives low.
        const double wanted = fraction * static_cast<double>(total);
        double seen = static_cast<double>(under);
        if (seen >= wanted) {
            return low;
        }
        for (std::size_t k = 0; k < counts.size(); ++k) {
            seen += static_cast<double>(counts[k]);
            if (seen >= wanted) {
                return low +
                       (high - low) * (static_cast<double>(k) + 0.5) / static_cast<double>(counts.size());
            }
        }
        return high;
    }
    double low;
    double high;
    std::vector<std::int64_t> counts;
    std::int64_t under = 0;
    std::int64_t over = 0;
};

}  // namespace

double SteadyFallShare(const CircuitState& circuit, double percent) {
    const ExactSolution exact(circuit, 0);
    const double fall = exact.fallTime(percent);
    // A NaN time fails this test too and becomes kNotReached.
    return fall >= 0 ? fall / exact.ton() : kNotReached;
}

double SteadyRiseShare(const CircuitState& circuit, double percent) {
    const ExactSolution exact(circuit, 0);
    const double rise = exact.riseTime(percent);
    return rise >= 0 ? rise / exact.toff() : kNotReached;
}

CircuitState WithFactors(CircuitState circuit, double c, double r, double rs) {
    circuit.C *= c;
    circuit.R *= r;
    circuit.Rs *= rs;
    return circuit;
}

WorstCase WorstCaseCorners(const CircuitState& circuit, const PartTolerances& tolerances, double percent) {
    // A fall or rise that never gets there within its phase is slower than any that does.
    const auto order = [](double share) {
        return std::isfinite(share) ? share : std::numeric_limits<double>::infinity();
    };
    WorstCase worst;
    worst.fallLow = worst.riseLow = std::numeric_limits<double>::infinity();
    worst.fallHigh = worst.riseHigh = -std::numeric_limits<double>::infinity();
    bool first = true;
    for (const double c : {-1.0, 1.0}) {
        for (const double r : {-1.0, 1.0}) {
            for (const double rs : {-1.0, 1.0}) {
                const CircuitState corner =
                    WithFactors(circuit, 1 + c * tolerances.c, 1 + r * tolerances.r, 1 + rs * tolerances.rs);
                const double fall = order(SteadyFallShare(corner, percent));
                const double rise = order(SteadyRiseShare(corner, percent));
                // Without first, an infinite fall at the first corner would not be stored as
                // fastest, since infinity is not below infinity. On ties the earlier corner stays.
                if (first || fall < worst.fallLow) {
                    worst.fallLow = fall;
                    worst.fastest = corner;
                }
                if (first || fall > worst.fallHigh) {
                    worst.fallHigh = fall;
                    worst.slowest = corner;
                }
                worst.riseLow = std::min(worst.riseLow, rise);
                worst.riseHigh = std::max(worst.riseHigh, rise);
                first = false;
            }
        }
    }
    return worst;
}

DrawFactors FactorsOfDraw(std::uint64_t seed, std::int64_t index, const PartTolerances& tolerances,
                          Spread spread) {
    // Steps of two leave room for Normal, which also reads stream k + 1.
    return {Factor(seed, index, 0, tolerances.c, spread), Factor(seed, index, 2, tolerances.r, spread),
            Factor(seed, index, 4, tolerances.rs, spread)};
}

MonteCarloResult RunMonteCarlo(const MonteCarloInput& input, unsigned workers,
                               const std::atomic<bool>* stop) {
    // hardware_concurrency may return 0 when the number is unknown. The caller works too, so the
    // pool needs one helper less.
    const unsigned wanted = workers != 0 ? workers : std::max(1u, std::thread::hardware_concurrency());
    WorkerPool pool(wanted - 1);
    return RunMonteCarlo(input, pool, wanted, stop);
}

MonteCarloResult RunMonteCarlo(const MonteCarloInput& input, WorkerPool& pool, unsigned workers,
                               const std::atomic<bool>* stop) {
    const std::int64_t draws = std::max<std::int64_t>(0, input.draws);
    const std::int64_t blocks = (draws + kDrawsPerBlock - 1) / kDrawsPerBlock;
    std::vector<Block> done(static_cast<std::size_t>(blocks));
    // char and not bool, because a vector of bool packs its flags into shared words and workers
    // setting neighbours would race.
    std::vector<char> finished(static_cast<std::size_t>(blocks), 0);
    std::atomic<std::int64_t> next{0};
    // The least of workers, pool size and blocks, but at least 1: 8 workers on a pool of 4 with 3
    // blocks give 3. It never exceeds what run accepts, so each worker number has its own
    // histograms.
    const unsigned count =
        std::max(1u, std::min<unsigned>(std::min(workers != 0 ? workers : pool.size(), pool.size()),
                                        static_cast<unsigned>(std::min<std::int64_t>(
                                            std::max<std::int64_t>(1, blocks), pool.size()))));
    // At least one bin, since Histogram::add subtracts 1 from the unsigned bin count.
    const int bins = std::max(1, input.bins);
    // Each worker makes its own histograms, so that their pages are written on its core at once.
    std::vector<Histogram> shown(count, Histogram(input.histogramLow, input.histogramHigh, 0));
    std::vector<Histogram> fine(count, Histogram(input.histogramLow, input.histogramHigh, 0));
    const auto work = [&](unsigned worker) {
        Histogram& coarse = shown[worker];
        Histogram& quantiles = fine[worker];
        coarse.counts.assign(static_cast<std::size_t>(bins), 0);
        quantiles.counts.assign(static_cast<std::size_t>(kQuantileBins), 0);
        for (;;) {
            // Looked at only between blocks, so a block once taken is worked to its end.
            if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
                return;
            }
            // Relaxed order is enough: this only hands out distinct numbers, and the results reach
            // the caller through the pool's mutex.
            const std::int64_t b = next.fetch_add(1, std::memory_order_relaxed);
            if (b >= blocks) {
                return;
            }
            Block block;
            const std::int64_t last = std::min(draws, (b + 1) * kDrawsPerBlock);
            for (std::int64_t i = b * kDrawsPerBlock; i < last; ++i) {
                ++block.draws;
                const DrawFactors f = FactorsOfDraw(input.seed, i, input.tolerances, input.spread);
                const CircuitState drawn = WithFactors(input.circuit, f.c, f.r, f.rs);
                // Negated so that NaN is refused as well; Rs alone may be 0.
                if (!(drawn.C > 0) || !(drawn.R > 0) || !(drawn.Rs >= 0)) {
                    ++block.invalid;
                    continue;
                }
                const double share = SteadyFallShare(drawn, input.percent);
                if (!std::isfinite(share)) {
                    ++block.unreached;
                    continue;
                }
                block.met += share <= input.goalShare ? 1 : 0;
                ++block.reached;
                // Welford's update multiplies the deviation before the mean moves by the one
                // after. Shares 0.2 and 0.4 give mean 0.3 and m2 = 0.2 x 0.1 = 0.02, without
                // keeping the shares.
                const double delta = share - block.mean;
                block.mean += delta / static_cast<double>(block.reached);
                block.m2 += delta * (share - block.mean);
                coarse.add(share);
                quantiles.add(share);
            }
            done[static_cast<std::size_t>(b)] = block;
            finished[static_cast<std::size_t>(b)] = 1;
        }
    };
    pool.run(count, work);

    MonteCarloResult result;
    Block total;
    // Merged by block number, whatever order the blocks were finished in, because floating-point
    // sums depend on the order.
    for (std::size_t b = 0; b < done.size(); ++b) {
        if (!finished[b]) {
            result.cancelled = true;
            break;  // the figures of the blocks in order before the first one not done
        }
        Merge(total, done[b]);
    }
    for (unsigned w = 1; w < count; ++w) {
        shown[0].add(shown[w]);
        fine[0].add(fine[w]);
    }
    result.draws = total.draws;
    result.invalid = total.invalid;
    result.unreached = total.unreached;
    result.met = total.met;
    result.mean = total.mean;
    // Divides by one less than the count, as for a sample, so a single share has no spread to
    // compute and gives 0.
    result.spread = total.reached > 1 ? std::sqrt(total.m2 / static_cast<double>(total.reached - 1)) : 0;
    result.low = fine[0].quantile(0.01, total.reached);
    result.high = fine[0].quantile(0.99, total.reached);
    result.histogram = shown[0].counts;
    result.underHistogram = shown[0].under;
    result.overHistogram = shown[0].over;
    return result;
}

}  // namespace vantelio
