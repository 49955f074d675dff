#pragma once

// The fall and rise times of the output over the last simulated period, measured on the samples
// that the plot draws and on the plot's own time axis:
//
// - sample j of the period stands at t = j x Dt from the period's start, Dt = (1 / f) / N;
// - each edge of the input is the start of the first step of its phase: the rising edge at
//   t = 0, the falling edge at t = (OffStart - 1) x Dt;
// - the fall time runs from the rising edge until Vo first comes down to p % of E, the rise
//   time from the falling edge until Vo first comes back up to -p % of E;
// - the crossing is interpolated linearly between the two samples of the phase that bracket it.
//   The samples searched are those the arrays hold of each phase after the run: on-phase
//   samples 2 to min(OnCount, OffStart - 1) (sample 1 holds the copy of sample N), off-phase
//   samples OffStart to N. A level that the phase does not cross from its far side, because its
//   first sample is already past the level or because no sample reaches it, is not reached.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantelio {

struct EdgeTime {
    bool reached = false;
    double seconds = 0;  // from the edge
    double share = 0;    // of the phase's length, ton = D / f or toff = (1 - D) / f, as a fraction
};

// A time from a closed form as an edge time: reached where it is not negative (the exact
// solution's times are -1 where the level is never reached), its share of the phase.
inline EdgeTime EdgeTimeOf(double seconds, double phase) {
    return {seconds >= 0, seconds, seconds / phase};
}

struct EdgeTimes {
    EdgeTime fall;  // after the rising edge, down to p % of E
    EdgeTime rise;  // after the falling edge, up to -p % of E
};

// The first crossing of a level by samples first to last of a phase, given one at a time in index
// order: the fractional sample position, interpolated between the two samples that bracket it;
// none where sample first is already past the level or no sample reaches it.
class LevelCrossing {
  public:
    LevelCrossing(std::int64_t first, std::int64_t last, double level, bool falling)
        : m_first(first), m_last(last), m_level(level), m_falling(falling), m_done(first > last) {}
    // Whether sample j is one the answer still waits for.
    bool wants(std::int64_t j) const { return !m_done && j >= m_first && j <= m_last; }
    // Sample j, the next one wanted; true once the answer is known.
    bool add(std::int64_t j, double v) {
        const bool past = m_falling ? v <= m_level : v >= m_level;
        if (j > m_first && past) {
            m_position = static_cast<double>(j - 1) + (m_before - m_level) / (m_before - v);
        }
        m_before = v;
        m_done = past || j >= m_last;
        return m_done;
    }
    std::optional<double> position() const { return m_position; }

  private:
    std::int64_t m_first;
    std::int64_t m_last;
    double m_level;
    bool m_falling;
    bool m_done;
    double m_before = 0;
    std::optional<double> m_position;
};

// The fall and rise of a period whose output samples come one at a time: the searches of both
// edges (samples as the arrays hold them after the run), and the times they give. n, d, f, e: the
// run's N, D, f and E; percent the level p (0 < p < 100). Nothing is searched where the run has
// fewer than 2 samples or D is not within 0..1.
struct EdgeScan {
    EdgeScan(std::int32_t n, double d, double f, double e, double percent);
    bool wants(std::int64_t j) const { return fall.wants(j) || rise.wants(j); }
    void add(std::int64_t j, double v) {
        if (fall.wants(j)) {
            fall.add(j, v);
        }
        if (rise.wants(j)) {
            rise.add(j, v);
        }
    }
    EdgeTimes times() const;

    double dt = 0;
    double d = 0;
    double f = 0;
    std::int64_t riseFirst = 1;  // OffStart
    LevelCrossing fall{2, 1, 0, true};
    LevelCrossing rise{1, 0, 0, false};
};

// vo: the output of a completed run, indices 0 to N + 1; d, f and e the run's D, f and E;
// percent the level p (0 < p < 100). Nothing is reached where the arrays do not cover N.
EdgeTimes MeasureEdges(std::span<const double> vo, std::int32_t n, double d, double f, double e,
                       double percent);

// "2,17 usec = 4,34 % di ton", or "non raggiunto"; phase is "ton" or "toff".
std::string EdgeTimeText(const EdgeTime& time, std::string_view phase, std::string_view decimalSeparator);

}  // namespace vantelio
