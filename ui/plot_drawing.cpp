/*
 * Draws the axes and the Vi and Vo traces of a CircuitState on a PlotCanvas. DrawTraces picks one
 * of two ways: DrawEverySegment gives the canvas a line per pair of neighbouring samples, while
 * DrawColumns, for runs with many samples per pixel, gives it one vertical stroke per trace and
 * pixel column. For the second way a RangeExtrema per trace finds the extreme values of a column's
 * samples and RowMap turns them into device rows. Samples are numbered 1 to N, and the same N
 * samples are repeated for the NP displayed periods.
 */
#include "ui/plot_drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vantelio {
namespace {

bool Finite(double x) { return std::isfinite(x); }

// With N and NP both near 2^31 their product nears 2^62, so multiplying it by a column number can
// exceed 64 bits.
__extension__ typedef __int128 Int128;  // products of a column and a sample count

// Tells why a height is not finite: an extremum of zero has its own status, and any other cause
// counts as overflow.
TraceStatus Failure(double extremum) {
    return extremum == 0 ? TraceStatus::ZeroExtremum : TraceStatus::CoordinateOverflow;
}

// Draws in sample order and stops at the first coordinate that is not finite. Lines drawn before
// that stay on the canvas, including the Vi line of a pair whose Vo height fails. A period gives N
// - 1 segments: its last sample is not joined to the next period's first.
TraceOutcome DrawEverySegment(PlotCanvas& canvas, const CircuitState& s) {
    const std::int32_t np = s.NP;
    const double* vi = s.Vi.data();
    const double* vo = s.Vo.data();
    for (std::int32_t i = 1; i <= np; ++i) {
        const std::int32_t last = s.N - 1;
        for (std::int32_t j = 1; j <= last; ++j) {
            const double x1 = SegmentX1(i, j, np, s.N);
            const double x2 = SegmentX2(i, j, np, s.N);
            if (!Finite(x1) || !Finite(x2)) {
                return {TraceStatus::CoordinateOverflow, false};
            }
            const double yi1 = ViY(vi[j], s.MaxVi);
            const double yi2 = ViY(vi[j + 1], s.MaxVi);
            if (!Finite(yi1) || !Finite(yi2)) {
                return {Failure(s.MaxVi), false};
            }
            canvas.line(static_cast<float>(x1), static_cast<float>(yi1), static_cast<float>(x2),
                        static_cast<float>(yi2), Ink::Vi);
            const double yo1 = VoY(vo[j], s.MaxVo);
            const double yo2 = VoY(vo[j + 1], s.MaxVo);
            if (!Finite(yo1) || !Finite(yo2)) {
                return {Failure(s.MaxVo), false};
            }
            canvas.line(static_cast<float>(x1), static_cast<float>(yo1), static_cast<float>(x2),
                        static_cast<float>(yo2), Ink::Vo);
        }
    }
    return {};
}

// Minimum and maximum of samples 1..N over any range, from blocks of kBlock samples.
class RangeExtrema {
public:
    static constexpr std::int64_t kBlock = 64;

    // Keeps a pointer to the samples, which must outlive this object, and needs n >= 1 because the
    // overall extremes are read from the block lists. With n = 100 there are (100 + 63) / 64 = 2
    // blocks, samples 1..64 and 65..100.
    RangeExtrema(const double* values, std::int32_t n) : m_values(values), m_n(n) {
        const std::int64_t blocks = (n + kBlock - 1) / kBlock;
        m_min.resize(static_cast<std::size_t>(blocks));
        m_max.resize(static_cast<std::size_t>(blocks));
        for (std::int64_t b = 0; b < blocks; ++b) {
            const std::int64_t first = 1 + b * kBlock;
            const std::int64_t end = std::min<std::int64_t>(first + kBlock, std::int64_t{n} + 1);
            double lo = values[first];
            double hi = values[first];
            for (std::int64_t j = first + 1; j < end; ++j) {
                lo = values[j] < lo ? values[j] : lo;
                hi = values[j] > hi ? values[j] : hi;
            }
            m_min[static_cast<std::size_t>(b)] = lo;
            m_max[static_cast<std::size_t>(b)] = hi;
        }
        m_allMin = *std::min_element(m_min.begin(), m_min.end());
        m_allMax = *std::max_element(m_max.begin(), m_max.end());
    }

    double allMin() const { return m_allMin; }
    double allMax() const { return m_allMax; }

    // Samples first..last (1 <= first <= last <= N).
    void extend(std::int64_t first, std::int64_t last, double& lo, double& hi) const {
        if (first == 1 && last == m_n) {
            lo = std::min(lo, m_allMin);
            hi = std::max(hi, m_allMax);
            return;
        }
        // Single samples up to a block start, then whole blocks, then the rest. For 3..200 that is
        // 3..64 one by one, blocks 1 and 2 for 65..192, then 193..200. lo and hi are only widened,
        // so the caller first sets them to a value from the range.
        std::int64_t j = first;
        while (j <= last && (j - 1) % kBlock != 0) {
            lo = std::min(lo, m_values[j]);
            hi = std::max(hi, m_values[j]);
            ++j;
        }
        while (j + kBlock - 1 <= last) {
            const auto b = static_cast<std::size_t>((j - 1) / kBlock);
            lo = std::min(lo, m_min[b]);
            hi = std::max(hi, m_max[b]);
            j += kBlock;
        }
        for (; j <= last; ++j) {
            lo = std::min(lo, m_values[j]);
            hi = std::max(hi, m_values[j]);
        }
    }

private:
    const double* m_values;
    std::int64_t m_n;
    std::vector<double> m_min;
    std::vector<double> m_max;
    double m_allMin = 0;
    double m_allMax = 0;
};

// Device row of a Vi or Vo sample. The row falls as the value rises, so the extreme rows of a
// range of samples are the rows of its extreme values.
struct RowMap {
    PlotGeometry geometry;
    double extremum;
    bool vi;
    int operator()(double v) const {
        const double y = vi ? ViY(v, extremum) : VoY(v, extremum);
        return ToDevice(geometry, 0.0f, static_cast<float>(y)).y;
    }
};

// Rows grow downwards, so top is the smaller number.
struct Span {
    int top;
    int bottom;
    void include(int row) {
        top = std::min(top, row);
        bottom = std::max(bottom, row);
    }
};

// Stores a Span per trace for each column that has samples and draws them in a second pass,
// because a column can still be lengthened while the next one is worked out. The heights must have
// been checked as finite beforehand: nothing is checked here.
TraceOutcome DrawColumns(PlotCanvas& canvas, const CircuitState& s, const RangeExtrema& viRange,
                         const RangeExtrema& voRange) {
    const PlotGeometry g = canvas.plotGeometry();
    const std::int64_t n = s.N;
    const std::int64_t total = n * s.NP;  // global sample u = (i - 1) N + j, 1..total
    const RowMap viRow{g, s.MaxVi, true};
    const RowMap voRow{g, s.MaxVo, false};
    // Place of a global sample in its period: with N = 100, u = 100 gives 100 and u = 101 gives 1.
    const auto sampleOf = [n](std::int64_t u) { return (u - 1) % n + 1; };

    // First global sample whose x (100 u / total) maps to column c or beyond: the columns'
    // centres are at c (W - 1) / 100 of the x range, so u >= (c - 1/2) total / (W - 1).
    const std::int64_t span = std::max(1, g.width - 1);
    const auto firstSample = [&](std::int64_t c) -> std::int64_t {
        if (c <= 0) {
            return 1;
        }
        // Division rounded up. With W = 101 and total = 1000, column 1 starts at 1000 / 200 = 5
        // and column 2 at 3000 / 200 = 15, so column 1 holds samples 5..14. The clamp to total + 1
        // makes the last column end at sample 1000.
        const Int128 numerator = static_cast<Int128>(2 * c - 1) * total;
        const Int128 denominator = static_cast<Int128>(2) * span;
        const Int128 u = (numerator + denominator - 1) / denominator;
        return static_cast<std::int64_t>(std::clamp<Int128>(u, 1, total + 1));
    };

    int previousColumn = -1;
    std::int64_t previousLast = 0;
    std::vector<Span> vis(static_cast<std::size_t>(g.width)), vos(static_cast<std::size_t>(g.width));
    std::vector<bool> used(static_cast<std::size_t>(g.width), false);
    for (int c = 0; c < g.width; ++c) {
        const std::int64_t first = firstSample(c);
        const std::int64_t last = firstSample(c + 1) - 1;
        if (first > last) {
            continue;
        }
        double viLo = s.Vi[sampleOf(first)], viHi = viLo;
        double voLo = s.Vo[sampleOf(first)], voHi = voLo;
        if (last - first + 1 >= n) {
            viRange.extend(1, n, viLo, viHi);
            voRange.extend(1, n, voLo, voHi);
        } else {
            const std::int64_t a = sampleOf(first);
            const std::int64_t b = sampleOf(last);
            // Fewer than N samples can still cross a period's end: with N = 100, global samples
            // 90..120 give a = 90 and b = 20, read as 90..100 and 1..20.
            if (a <= b) {
                viRange.extend(a, b, viLo, viHi);
                voRange.extend(a, b, voLo, voHi);
            } else {
                viRange.extend(a, n, viLo, viHi);
                viRange.extend(1, b, viLo, viHi);
                voRange.extend(a, n, voLo, voHi);
                voRange.extend(1, b, voLo, voHi);
            }
        }
        Span vi{viRow(viHi), viRow(viLo)};
        Span vo{voRow(voHi), voRow(voLo)};
        // The segment from the previous column's last sample to this column's first, unless a
        // displayed period ends between them: each column takes its half of the rise.
        if (previousColumn == c - 1 && previousLast == first - 1 && sampleOf(first) != 1) {
            auto join = [](Span& left, Span& right, int from, int to) {
                // From row 10 to row 13 the middle is 11: the left stroke is extended to 11 and
                // the right one to 12, so they meet without a gap.
                const int middle = from + (to - from) / 2;
                left.include(middle);
                right.include(middle + (to > from ? 1 : (to < from ? -1 : 0)));
            };
            join(vis[static_cast<std::size_t>(c - 1)], vi, viRow(s.Vi[sampleOf(previousLast)]),
                 viRow(s.Vi[sampleOf(first)]));
            join(vos[static_cast<std::size_t>(c - 1)], vo, voRow(s.Vo[sampleOf(previousLast)]),
                 voRow(s.Vo[sampleOf(first)]));
        }
        vis[static_cast<std::size_t>(c)] = vi;
        vos[static_cast<std::size_t>(c)] = vo;
        used[static_cast<std::size_t>(c)] = true;
        previousColumn = c;
        previousLast = last;
    }
    for (int c = 0; c < g.width; ++c) {
        if (used[static_cast<std::size_t>(c)]) {
            canvas.column(c, vis[static_cast<std::size_t>(c)].top, vis[static_cast<std::size_t>(c)].bottom, Ink::Vi);
            canvas.column(c, vos[static_cast<std::size_t>(c)].top, vos[static_cast<std::size_t>(c)].bottom, Ink::Vo);
        }
    }
    return {TraceStatus::Completed, true};
}

// True when every sample maps to a finite height: the height is monotonic in the value, so the
// extreme values decide.
bool AllHeightsFinite(const CircuitState& s, const RangeExtrema& vi, const RangeExtrema& vo) {
    return Finite(ViY(vi.allMin(), s.MaxVi)) && Finite(ViY(vi.allMax(), s.MaxVi)) &&
           Finite(VoY(vo.allMin(), s.MaxVo)) && Finite(VoY(vo.allMax(), s.MaxVo));
}

}  // namespace

// Needs no run, so the axes can be drawn alone. The left edge has ticks from 5 to 100 but none at
// 0.
void DrawTicksAndZeroLines(PlotCanvas& canvas) {
    for (int y = 100; y >= 5; y -= 5) {
        canvas.line(0.0f, static_cast<float>(y), 0.2f, static_cast<float>(y), Ink::Default);
    }
    for (int x = 0; x <= 100; x += 25) {
        canvas.line(static_cast<float>(x), 0.0f, static_cast<float>(x), 0.5f, Ink::Default);
    }
    canvas.line(0.0f, 80.0f, 100.0f, 80.0f, Ink::Vi);
    canvas.line(0.0f, 40.0f, 100.0f, 40.0f, Ink::Vo);
}

TraceOutcome DrawTraces(PlotCanvas& canvas, const CircuitState& s, TraceMode mode) {
    if (s.NP < 1 || s.N < 2) {
        return {};  // no segment to draw
    }
    // Widened before multiplying, since N times NP can exceed 32 bits. Columns are considered
    // above four samples per pixel of width: at 800 pixels, from 3201 samples on.
    const std::int64_t samples = std::int64_t{s.N} * s.NP;
    const bool dense = samples > 4 * std::int64_t{std::max(1, canvas.plotGeometry().width)};
    // Column by column only when every coordinate exists; otherwise the segments are drawn
    // in order up to the first that fails, which lies in the first displayed period.
    if (mode == TraceMode::Automatic && dense && s.MaxVi != 0 && s.MaxVo != 0) {
        // Building these reads the N samples of one period, whatever NP is. If a height is not
        // finite, DrawEverySegment takes over and reports the failure.
        const RangeExtrema vi(s.Vi.data(), s.N);
        const RangeExtrema vo(s.Vo.data(), s.N);
        if (AllHeightsFinite(s, vi, vo)) {
            return DrawColumns(canvas, s, vi, vo);
        }
    }
    return DrawEverySegment(canvas, s);
}

}  // namespace vantelio
