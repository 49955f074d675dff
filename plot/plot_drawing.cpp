#include "plot/plot_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vantelio {
namespace {

constexpr std::size_t kTraces = kTraceBands.size();

bool Finite(double x) {
    return std::isfinite(x);
}

TraceStatus Failure(double extremum) {
    return extremum == 0 ? TraceStatus::ZeroExtremum : TraceStatus::CoordinateOverflow;
}

TraceOutcome DrawEverySegment(PlotCanvas& canvas, const SimulatedRun& s, const TraceLook& look) {
    const std::int32_t np = s.NP;
    for (std::int32_t i = 1; i <= np; ++i) {
        const std::int32_t last = s.N - 1;
        for (std::int32_t j = 1; j <= last; ++j) {
            const double x1 = SegmentX1(i, j, np, s.N);
            const double x2 = SegmentX2(i, j, np, s.N);
            if (!Finite(x1) || !Finite(x2)) {
                return {TraceStatus::CoordinateOverflow, false};
            }
            for (std::size_t t = 0; t < kTraces; ++t) {
                const TraceBand& band = kTraceBands[t];
                const Samples& v = s.*band.samples;
                const double extremum = look.scales[t];
                const auto k = static_cast<std::size_t>(j);
                const double y1 = TraceY(band, v[k], extremum);
                const double y2 = TraceY(band, v[k + 1], extremum);
                if (!Finite(y1) || !Finite(y2)) {
                    return {Failure(extremum), false};
                }
                canvas.line(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                            static_cast<float>(y2), look.inks[t]);
            }
        }
    }
    return {};
}

// Where the pixel columns start in the sample sequence. Global sample u = (i - 1) N + j of
// displayed period i lies at x = 100 u / (N NP); column c (its centre at c (W - 1) / 100 of the
// x range) holds the samples from u >= (c - 1/2) N NP / (W - 1) up to the next column's first.
class ColumnPlan {
  public:
    ColumnPlan(std::int64_t n, std::int64_t np, int width)
        : m_n(n),
          m_total(n * np),
          m_span(std::max(1, width - 1)),
          m_first(static_cast<std::size_t>(width) + 1) {
        for (int c = 0; c <= width; ++c) {
            m_first[static_cast<std::size_t>(c)] = FirstSample(c);
        }
        // Every range a column takes from one period starts at one of these samples and ends
        // just before one: the samples 1..N split into intervals at them.
        m_starts.reserve(m_first.size() + 2);
        m_starts.push_back(1);
        m_starts.push_back(n + 1);
        for (std::int64_t u : m_first) {
            if (u <= m_total) {
                m_starts.push_back(SampleOf(u));
            }
        }
        std::sort(m_starts.begin(), m_starts.end());
        m_starts.erase(std::unique(m_starts.begin(), m_starts.end()), m_starts.end());
    }

    std::int64_t first(int c) const { return m_first[static_cast<std::size_t>(c)]; }
    std::int64_t last(int c) const { return m_first[static_cast<std::size_t>(c) + 1] - 1; }
    std::int64_t sampleOf(std::int64_t u) const { return SampleOf(u); }
    std::int64_t n() const { return m_n; }
    const std::vector<std::int64_t>& starts() const { return m_starts; }
    // The interval that starts at sample j (a start of the plan).
    std::size_t interval(std::int64_t j) const {
        return static_cast<std::size_t>(std::lower_bound(m_starts.begin(), m_starts.end(), j) -
                                        m_starts.begin());
    }

  private:
    std::int64_t SampleOf(std::int64_t u) const { return (u - 1) % m_n + 1; }
    std::int64_t FirstSample(std::int64_t c) const {
        if (c <= 0) {
            return 1;
        }
        // u = ceil((2c - 1) total / (2 span)), without the product: with total = q (2 span) + r
        // it is (2c - 1) q + ceil((2c - 1) r / (2 span)). Both terms fit 64 bits, since c <= width,
        // total < 2^62 and r < 2 span.
        const std::int64_t denominator = 2 * m_span;
        const std::int64_t odd = 2 * c - 1;
        const std::int64_t q = m_total / denominator;
        const std::int64_t r = m_total % denominator;
        const std::int64_t u = odd * q + (odd * r + denominator - 1) / denominator;
        return std::clamp<std::int64_t>(u, 1, m_total + 1);
    }

    std::int64_t m_n;
    std::int64_t m_total;
    std::int64_t m_span;
    std::vector<std::int64_t> m_first;   // first global sample of each column, and one past the last
    std::vector<std::int64_t> m_starts;  // sorted interval starts within 1..N, then N + 1
};

// The extrema of one trace over each interval of a plan.
class IntervalExtrema {
  public:
    explicit IntervalExtrema(const ColumnPlan& plan) : m_plan(plan) {
        const std::size_t count = plan.starts().size() - 1;
        m_lo.resize(count);
        m_hi.resize(count);
    }

    // Every trace, from the ranges of the blocks of samples that the simulation recorded and
    // single samples at the intervals' ends (HasBlockExtrema).
    static void Fill(const SimulatedRun& s, std::array<IntervalExtrema, kTraces>& traces) {
        const auto& starts = traces[0].m_plan.starts();
        for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
            const TraceRanges r = RangesOverBlocks(s.Vi.data(), s.Vo.data(), s.blockExtrema.data(), starts[k],
                                                   starts[k + 1] - 1);
            for (std::size_t t = 0; t < kTraces; ++t) {
                traces[t].m_lo[k] = r.*kTraceBands[t].lo;
                traces[t].m_hi[k] = r.*kTraceBands[t].hi;
            }
        }
        for (IntervalExtrema& trace : traces) {
            trace.finish();
        }
    }

    void finish() {
        m_allLo = *std::min_element(m_lo.begin(), m_lo.end());
        m_allHi = *std::max_element(m_hi.begin(), m_hi.end());
    }

    double allMin() const { return m_allLo; }
    double allMax() const { return m_allHi; }

    // Widens [lo, hi] by samples first..last of a period, a union of whole intervals.
    void extend(std::int64_t first, std::int64_t last, double& lo, double& hi) const {
        if (first == 1 && last == m_plan.n()) {
            lo = std::min(lo, m_allLo);
            hi = std::max(hi, m_allHi);
            return;
        }
        double l = lo;
        double h = hi;
        const std::size_t end = m_plan.interval(last + 1);
        for (std::size_t k = m_plan.interval(first); k < end; ++k) {
            l = std::min(l, m_lo[k]);
            h = std::max(h, m_hi[k]);
        }
        lo = l;
        hi = h;
    }

  private:
    const ColumnPlan& m_plan;
    std::vector<double> m_lo;
    std::vector<double> m_hi;
    double m_allLo = 0;
    double m_allHi = 0;
};

// Device row of a Vi or Vo sample. The row falls as the value rises, so the extreme rows of a
// range of samples are the rows of its extreme values.
struct RowMap {
    PlotGeometry geometry;
    const TraceBand& band;
    double extremum;
    int operator()(double v) const {
        return ToDevice(geometry, 0.0f, static_cast<float>(TraceY(band, v, extremum))).y;
    }
};

struct Span {
    int top;
    int bottom;
    void include(int row) {
        top = std::min(top, row);
        bottom = std::max(bottom, row);
    }
};

using TraceIntervals = std::array<IntervalExtrema, kTraces>;

TraceOutcome DrawColumns(PlotCanvas& canvas, const SimulatedRun& s, const ColumnPlan& plan,
                         const TraceIntervals& ranges, const TraceLook& look) {
    const PlotGeometry g = canvas.plotGeometry();
    const std::int64_t n = s.N;

    int previousColumn = -1;
    std::int64_t previousLast = 0;
    std::array<std::vector<Span>, kTraces> spans;
    for (std::vector<Span>& trace : spans) {
        trace.resize(static_cast<std::size_t>(g.width));
    }
    std::vector<bool> used(static_cast<std::size_t>(g.width), false);
    for (int c = 0; c < g.width; ++c) {
        const std::int64_t first = plan.first(c);
        const std::int64_t last = plan.last(c);
        if (first > last) {
            continue;
        }
        const std::int64_t a = plan.sampleOf(first);
        const std::int64_t b = plan.sampleOf(last);
        for (std::size_t t = 0; t < kTraces; ++t) {
            const TraceBand& band = kTraceBands[t];
            const Samples& v = s.*band.samples;
            const IntervalExtrema& range = ranges[t];
            const RowMap row{g, band, look.scales[t]};
            double lo = v[static_cast<std::size_t>(a)];
            double hi = lo;
            if (last - first + 1 >= n) {
                range.extend(1, n, lo, hi);
            } else if (a <= b) {
                range.extend(a, b, lo, hi);
            } else {
                range.extend(a, n, lo, hi);
                range.extend(1, b, lo, hi);
            }
            Span span{row(hi), row(lo)};
            // The segment from the previous column's last sample to this column's first, unless
            // a displayed period ends between them. A one-pixel line across a column boundary
            // is drawn in the left column up to the row next to its end, whose pixel alone falls
            // in the right column.
            if (previousColumn == c - 1 && previousLast == first - 1 && a != 1) {
                const int from = row(v[static_cast<std::size_t>(plan.sampleOf(previousLast))]);
                const int to = row(v[static_cast<std::size_t>(a)]);
                spans[t][static_cast<std::size_t>(c - 1)].include(to > from ? to - 1
                                                                            : (to < from ? to + 1 : to));
                span.include(to);
            }
            spans[t][static_cast<std::size_t>(c)] = span;
        }
        used[static_cast<std::size_t>(c)] = true;
        previousColumn = c;
        previousLast = last;
    }
    for (int c = 0; c < g.width; ++c) {
        const auto k = static_cast<std::size_t>(c);
        if (used[k]) {
            for (std::size_t t = 0; t < kTraces; ++t) {
                canvas.column(c, spans[t][k].top, spans[t][k].bottom, look.inks[t]);
            }
        }
    }
    return {TraceStatus::Completed, true};
}

// True when every sample maps to a finite height: the height is monotonic in the value, so the
// extreme values decide.
bool AllHeightsFinite(const TraceIntervals& ranges, const TraceLook& look) {
    for (std::size_t t = 0; t < kTraces; ++t) {
        const TraceBand& band = kTraceBands[t];
        if (!Finite(TraceY(band, ranges[t].allMin(), look.scales[t])) ||
            !Finite(TraceY(band, ranges[t].allMax(), look.scales[t]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

void DrawTicksAndZeroLines(PlotCanvas& canvas) {
    for (int y = 100; y >= 5; y -= 5) {
        canvas.line(0.0f, static_cast<float>(y), 0.2f, static_cast<float>(y), Ink::Default);
    }
    for (int x = 0; x <= 100; x += 25) {
        canvas.line(static_cast<float>(x), 0.0f, static_cast<float>(x), 0.5f, Ink::Default);
    }
    for (const TraceBand& band : kTraceBands) {
        const auto y = static_cast<float>(band.zeroLine);
        canvas.line(0.0f, y, 100.0f, y, InkOf(band.trace));
    }
}

TraceLook OwnLook(const SimulatedRun& run) {
    TraceLook look{OwnScales(run), {}};
    for (std::size_t t = 0; t < kTraces; ++t) {
        look.inks[t] = InkOf(kTraceBands[t].trace);
    }
    return look;
}

BandScales WidenedScales(BandScales scales, const SimulatedRun& other) {
    const BandScales own = OwnScales(other);
    for (std::size_t t = 0; t < kTraces; ++t) {
        scales[t] = std::max(scales[t], own[t]);
    }
    return scales;
}

TraceLook SharedLook(const BandScales& scales) {
    return {scales, {InkOf(kTraceBands[0].trace), InkOf(kTraceBands[1].trace)}};
}

TraceLook ReferenceLook(std::size_t k, std::size_t count, const BandScales& scales) {
    const int age = static_cast<int>(count - 1 - k);
    return {scales, {ReferenceInk(kTraceBands[0].trace, age), ReferenceInk(kTraceBands[1].trace, age)}};
}

TraceOutcome DrawTraces(PlotCanvas& canvas, const SimulatedRun& s, TraceMode mode) {
    return DrawTraces(canvas, s, OwnLook(s), mode);
}

TraceOutcome DrawTraces(PlotCanvas& canvas, const SimulatedRun& s, const TraceLook& look, TraceMode mode) {
    if (s.NP < 1 || s.N < 2 || !CoversSamples(s)) {
        return {};  // no segment to draw
    }
    const std::int64_t samples = std::int64_t{s.N} * s.NP;
    const bool dense = samples > 4 * std::int64_t{std::max(1, canvas.plotGeometry().width)};
    // Column by column only when every coordinate exists; otherwise the segments are drawn
    // in order up to the first that fails, which lies in the first displayed period.
    const bool extremaNonZero =
        std::all_of(look.scales.begin(), look.scales.end(), [](double scale) { return scale != 0; });
    if (mode == TraceMode::Automatic && dense && extremaNonZero && HasBlockExtrema(s)) {
        const ColumnPlan plan(s.N, s.NP, canvas.plotGeometry().width);
        TraceIntervals ranges{IntervalExtrema(plan), IntervalExtrema(plan)};
        IntervalExtrema::Fill(s, ranges);
        if (AllHeightsFinite(ranges, look)) {
            return DrawColumns(canvas, s, plan, ranges, look);
        }
    }
    return DrawEverySegment(canvas, s, look);
}

namespace {

// Global sample u (1..N x NP) of the displayed periods: period i, sample j.
struct Sample {
    std::int32_t i;
    std::int32_t j;
};

// A sample number from a double that may lie far outside [lo, hi], or be NaN (then lo).
std::int64_t ClampedSample(double u, std::int64_t lo, std::int64_t hi) {
    if (!(u >= static_cast<double>(lo))) {
        return lo;
    }
    return u >= static_cast<double>(hi) ? hi : static_cast<std::int64_t>(u);
}

Sample SampleAt(std::int64_t u, std::int64_t n) {
    return {static_cast<std::int32_t>((u - 1) / n + 1), static_cast<std::int32_t>((u - 1) % n + 1)};
}

// The extrema of global samples a..b, over the periods they span.
TraceRanges RangesOver(const SampleExtrema& extrema, std::int64_t a, std::int64_t b) {
    const std::int64_t n = extrema.samples();
    if (b - a + 1 >= n) {
        return extrema.over(1, n);
    }
    const std::int64_t ja = (a - 1) % n + 1;
    const std::int64_t jb = (b - 1) % n + 1;
    if (ja <= jb) {
        return extrema.over(ja, jb);
    }
    TraceRanges r = extrema.over(ja, n);
    Widen(r, extrema.over(1, jb));
    return r;
}

TraceOutcome DrawViewSegments(PlotCanvas& canvas, const SimulatedRun& s, const TimeView& view,
                              std::int64_t first, std::int64_t last, const TraceLook& look) {
    for (std::int64_t u = first; u < last; ++u) {
        const Sample p = SampleAt(u, s.N);
        if (p.j == s.N) {
            continue;  // no segment joins two displayed periods
        }
        const double x1 = PlotToViewX(view, SegmentX1(p.i, p.j, s.NP, s.N));
        const double x2 = PlotToViewX(view, SegmentX2(p.i, p.j, s.NP, s.N));
        const auto j = static_cast<std::size_t>(p.j);
        std::array<std::array<double, 2>, kTraces> y{};
        for (std::size_t t = 0; t < kTraces; ++t) {
            const TraceBand& band = kTraceBands[t];
            const Samples& v = s.*band.samples;
            y[t] = {TraceY(band, v[j], look.scales[t]), TraceY(band, v[j + 1], look.scales[t])};
            if (!Finite(x1) || !Finite(x2) || !Finite(y[t][0]) || !Finite(y[t][1])) {
                return {TraceStatus::CoordinateOverflow, false};
            }
        }
        for (std::size_t t = 0; t < kTraces; ++t) {
            canvas.line(static_cast<float>(x1), static_cast<float>(y[t][0]), static_cast<float>(x2),
                        static_cast<float>(y[t][1]), look.inks[t]);
        }
    }
    return {};
}

TraceOutcome DrawViewColumns(PlotCanvas& canvas, const SimulatedRun& s, const TimeView& view,
                             const SampleExtrema& extrema, std::int64_t total, const TraceLook& look) {
    const PlotGeometry g = canvas.plotGeometry();
    const double span = std::max(1, g.width - 1);
    // Global sample u lies at x = 100 u / total; column c takes the samples whose position
    // across the area rounds to it.
    auto firstOf = [&](int c) {
        const double x = ViewToPlotX(view, (c - 0.5) * 100 / span);
        return ClampedSample(std::ceil(x * static_cast<double>(total) / 100), 1, total + 1);
    };
    std::int64_t first = firstOf(0);
    std::int64_t previousLast = 0;
    for (int c = 0; c < g.width; ++c) {
        const std::int64_t next = firstOf(c + 1);
        const std::int64_t last = next - 1;
        if (first <= last) {
            TraceRanges r = RangesOver(extrema, first, last);
            // The segment from the previous column's last sample, within a displayed period.
            if (previousLast == first - 1 && SampleAt(first, s.N).j != 1) {
                const auto p = static_cast<std::size_t>(SampleAt(previousLast, s.N).j);
                Widen(r, {s.Vi[p], s.Vi[p], s.Vo[p], s.Vo[p]});
            }
            for (std::size_t t = 0; t < kTraces; ++t) {
                const TraceBand& band = kTraceBands[t];
                const RowMap row{g, band, look.scales[t]};
                canvas.column(c, row(r.*band.hi), row(r.*band.lo), look.inks[t]);
            }
            previousLast = last;
        }
        first = next;
    }
    return {TraceStatus::Completed, true};
}

// The traces of the part of the axis a view shows, on the run's own axis; the view may reach
// beyond it, where no samples are drawn.
TraceOutcome DrawInView(PlotCanvas& canvas, const SimulatedRun& s, const TimeView& view,
                        const SampleExtrema& extrema, const TraceLook& look) {
    if (s.NP < 1 || s.N < 2 || !CoversSamples(s)) {
        return {};
    }
    for (const double scale : look.scales) {
        if (scale == 0) {
            return {TraceStatus::ZeroExtremum, false};
        }
    }
    const std::int64_t total = std::int64_t{s.N} * s.NP;
    // One sample beyond each edge, so that the segments reach the edges.
    const std::int64_t first =
        ClampedSample(std::floor(view.from * static_cast<double>(total) / 100) - 1, 1, total);
    const std::int64_t last =
        ClampedSample(std::ceil(view.to * static_cast<double>(total) / 100) + 1, 1, total);
    if (last - first + 1 <= 4 * std::int64_t{std::max(1, canvas.plotGeometry().width)}) {
        return DrawViewSegments(canvas, s, view, first, last, look);
    }
    if (extrema.samples() != s.N) {
        return {TraceStatus::CoordinateOverflow, false};
    }
    return DrawViewColumns(canvas, s, view, extrema, total, look);
}

}  // namespace

TraceOutcome DrawTracesInView(PlotCanvas& canvas, const SimulatedRun& s, const TimeView& view,
                              const SampleExtrema& extrema) {
    return DrawTracesInView(canvas, s, view, extrema, OwnLook(s));
}

TraceOutcome DrawTracesInView(PlotCanvas& canvas, const SimulatedRun& s, const TimeView& view,
                              const SampleExtrema& extrema, const TraceLook& look) {
    if (view.whole()) {
        return DrawTraces(canvas, s, look);
    }
    return DrawInView(canvas, s, view, extrema, look);
}

BandScales SharedScales(const SimulatedRun& run, std::span<const ReferenceTrace> references) {
    BandScales scales = OwnScales(run);
    for (const ReferenceTrace& reference : references) {
        scales = WidenedScales(scales, *reference.run);
    }
    return scales;
}

TraceOutcome DrawRunWithReferences(PlotCanvas& canvas, const SimulatedRun& run, const TimeView& view,
                                   const SampleExtrema* extrema, std::span<const ReferenceTrace> references,
                                   const ReferenceTrace* before) {
    BandScales scales = SharedScales(run, references);
    if (before != nullptr) {
        scales = WidenedScales(scales, *before->run);
        DrawReference(canvas, *before->run, run, view, *before->extrema,
                      {scales,
                       {ReferenceInk(kTraceBands[0].trace, kMaxReferences),
                        ReferenceInk(kTraceBands[1].trace, kMaxReferences)}});
    }
    for (std::size_t k = 0; k < references.size(); ++k) {
        DrawReference(canvas, *references[k].run, run, view, *references[k].extrema,
                      ReferenceLook(k, references.size(), scales));
    }
    const TraceLook look = references.empty() && before == nullptr ? OwnLook(run) : SharedLook(scales);
    if (view.whole() || extrema == nullptr) {
        return DrawTraces(canvas, run, look);
    }
    return DrawTracesInView(canvas, run, view, *extrema, look);
}

TraceOutcome DrawReference(PlotCanvas& canvas, const SimulatedRun& reference, const SimulatedRun& shown,
                           const TimeView& view, const SampleExtrema& extrema, const TraceLook& look) {
    // x on the shown run's axis is its time over its span NP / f; the reference's own x is its
    // time over its span, so the view on its axis is the shown view scaled by the spans' ratio.
    const double ratio = DisplayedSeconds(reference.NP, reference.f) / DisplayedSeconds(shown.NP, shown.f);
    if (!std::isfinite(ratio) || ratio <= 0) {
        return {TraceStatus::CoordinateOverflow, false};
    }
    return DrawInView(canvas, reference, {view.from / ratio, view.to / ratio}, extrema, look);
}

}  // namespace vantelio
