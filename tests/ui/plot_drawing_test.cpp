// Dense traces are drawn column by column; the picture must match the one of every segment.

#include <QImage>

#include "circuits.h"
#include "gui_fixture.h"
#include "plot/plot_drawing.h"
#include "ui/waveform/plot_area.h"

namespace vantelio {
namespace {

SimulatedRun Simulated(std::int32_t n, std::int32_t np, double rs = 0) {
    SimulatedRun s = testing::ExampleCircuit(n, np, 1000, rs);
    EXPECT_EQ(SimulatePeriods(s).status, SimulationStatus::Completed);
    FindMaxAbsVo(s);
    FindMaxAbsVi(s);
    return s;
}

QImage Render(const SimulatedRun& s, TraceMode mode, bool* usedColumns = nullptr) {
    PlotArea area;
    area.resize(1001, 609);
    area.clear();
    PlotArea::Drawing drawing(area);
    DrawTicksAndZeroLines(drawing);
    const TraceOutcome outcome = DrawTraces(drawing, s, mode);
    EXPECT_EQ(outcome.status, TraceStatus::Completed);
    if (usedColumns != nullptr) {
        *usedColumns = outcome.usedColumns;
    }
    return area.image();
}

// The largest number of differing pixels in one column, away from the given number of edge
// columns on each side.
int WorstColumn(const QImage& a, const QImage& b, int edge = 0) {
    int worst = 0;
    for (int x = edge; x + edge < a.width(); ++x) {
        int differing = 0;
        for (int y = 0; y < a.height(); ++y) {
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
        worst = std::max(worst, differing);
    }
    return worst;
}

TEST(PlotDrawing, ColumnsMatchEverySegment) {
    const struct {
        std::int32_t n;
        std::int32_t np;
        double rs;
    } cases[] = {{20000, 10, 0}, {20000, 10, 10e3}, {1000, 10, 0}, {5000, 1, 0}, {1000, 997, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " x " + std::to_string(c.np));
        const SimulatedRun s = Simulated(c.n, c.np, c.rs);
        bool usedColumns = false;
        const QImage columns = Render(s, TraceMode::Automatic, &usedColumns);
        EXPECT_TRUE(usedColumns);
        const QImage segments = Render(s, TraceMode::EverySegment);
        EXPECT_LE(WorstColumn(columns, segments), 1);
        // Every completed run records the ranges of its blocks; arrays without them (never a
        // run's) are drawn segment by segment, to the same picture within a pixel.
        EXPECT_TRUE(HasBlockExtrema(s));
        SimulatedRun scanned = s;
        scanned.blockExtrema.clear();
        EXPECT_EQ(HasBlockExtrema(scanned), s.N < 256);
        EXPECT_LE(WorstColumn(Render(scanned, TraceMode::Automatic), columns), 1);
        // The edges are kept: the Vo trace reaches its highest and its lowest sample.
        const PlotGeometry g{columns.width(), columns.height()};
        const double highest = *std::max_element(s.Vo.begin() + 1, s.Vo.begin() + 1 + s.N);
        bool top = false;
        bool bottom = false;
        for (int x = 0; x < g.width; ++x) {
            top =
                top ||
                QColor(columns.pixel(
                    x, ToDevice(g, 0, static_cast<float>(TraceY(BandOf(Trace::Vo), highest, s.MaxVo))).y)) ==
                    QColor(0, 0, 255);
            bottom = bottom || QColor(columns.pixel(x, ToDevice(g, 0, 4).y)) == QColor(0, 0, 255);
        }
        EXPECT_TRUE(top);
        EXPECT_TRUE(bottom);
    }
}

TEST(PlotDrawing, SparseTracesAreDrawnSegmentBySegment) {
    bool usedColumns = true;
    Render(Simulated(100, 2), TraceMode::Automatic, &usedColumns);
    EXPECT_FALSE(usedColumns);
}

TEST(PlotDrawing, AFailingCoordinateStopsTheDrawingInBothModes) {
    SimulatedRun s = Simulated(20000, 10);
    s.MaxVo = 0;  // as after all-zero output
    for (TraceMode mode : {TraceMode::Automatic, TraceMode::EverySegment}) {
        SCOPED_TRACE(mode == TraceMode::Automatic ? "automatic" : "every segment");
        PlotArea area;
        area.resize(1001, 609);
        area.clear();
        const QImage blank = area.image();
        {
            PlotArea::Drawing drawing(area);
            const TraceOutcome outcome = DrawTraces(drawing, s, mode);
            EXPECT_EQ(outcome.status, TraceStatus::ZeroExtremum);
            EXPECT_FALSE(outcome.usedColumns);
        }
        // The first segment's Vi line is drawn; its Vo line, without coordinates, is not.
        int blue = 0;
        for (int y = 0; y < area.image().height(); ++y) {
            for (int x = 0; x < area.image().width(); ++x) {
                blue += area.image().pixel(x, y) == qRgb(0, 0, 255) ? 1 : 0;
            }
        }
        EXPECT_EQ(blue, 0);
        EXPECT_NE(area.image(), blank);
    }
}

}  // namespace
}  // namespace vantelio

namespace vantelio {
namespace {

QImage RenderView(const SimulatedRun& s, const TimeView& view) {
    PlotArea area;
    area.resize(1001, 609);
    area.clear();
    PlotArea::Drawing drawing(area);
    DrawTicksAndZeroLines(drawing);
    const SampleExtrema extrema(s.Vi.data(), s.Vo.data(), s.N, s.blockExtrema.data());
    EXPECT_EQ(DrawTracesInView(drawing, s, view, extrema).status, TraceStatus::Completed);
    return area.image();
}

// The second of ten displayed periods, zoomed to fill the plot, looks like the whole plot of
// one period: dense (columns) and sparse (segments).
TEST(PlotDrawing, AZoomedPeriodLooksLikeTheWholePlotOfOnePeriod) {
    for (std::int32_t n : {20000, 400}) {
        SCOPED_TRACE(n);
        SimulatedRun ten = Simulated(n, 10);
        SimulatedRun one = ten;
        one.NP = 1;
        const QImage zoomed = RenderView(ten, TimeView{10, 20});
        const QImage whole = Render(one, TraceMode::EverySegment);
        // Away from the two edge columns on each side, where a zoomed view also takes the
        // samples just beyond the interval.
        EXPECT_LE(WorstColumn(zoomed, whole, 2), 1);
    }
    // The whole view is the unzoomed plot itself, pixel for pixel.
    const SimulatedRun s = Simulated(20000, 10);
    EXPECT_EQ(RenderView(s, TimeView{}), Render(s, TraceMode::Automatic));
}

TEST(PlotDrawing, ASparseViewDrawsTheSegmentsOfItsSamples) {
    struct Lines : PlotCanvas {
        PlotGeometry plotGeometry() const override { return {997, 605}; }
        void line(float x1, float, float x2, float, Ink) override { xs.push_back({x1, x2}); }
        void column(int, int, int, Ink) override { ++columns; }
        std::vector<std::pair<float, float>> xs;
        int columns = 0;
    } canvas;
    const SimulatedRun s = Simulated(1000, 10);
    const TimeView view{10, 10.5};  // samples 1 to 50 of period 2, and one beyond each edge
    const SampleExtrema extrema(s.Vi.data(), s.Vo.data(), s.N, s.blockExtrema.data());
    EXPECT_EQ(DrawTracesInView(canvas, s, view, extrema).status, TraceStatus::Completed);
    EXPECT_EQ(canvas.columns, 0);
    // From sample 999 of period 1 (one step before the view) to its sample 1000, then no
    // segment into period 2, then period 2's samples 1 to 51: 51 segments of Vi and of Vo.
    ASSERT_EQ(canvas.xs.size(), 2u * 51);
    EXPECT_NEAR(canvas.xs[0].first, -2.0, 1e-4);  // 0.01 units before the view's start, of 0.5
    EXPECT_FLOAT_EQ(canvas.xs[2].first, static_cast<float>(PlotToViewX(view, SegmentX1(2, 1, 10, 1000))));
    EXPECT_NEAR(canvas.xs[2].first, 2.0, 1e-4);
    EXPECT_NEAR(canvas.xs.back().second, 102.0, 1e-4);
}

// A reference lies on the shown run's time axis, at its own times: a reference at twice the
// frequency spans half the shown run's periods, and is drawn in its own inks there alone.
TEST(PlotDrawing, AReferenceLiesOnTheShownRunsTimeAxis) {
    struct Recorded : PlotCanvas {
        PlotGeometry plotGeometry() const override { return {997, 605}; }
        void line(float x1, float, float x2, float, Ink ink) override {
            rightmost = std::max({rightmost, x1, x2});
            inks.push_back(ink);
        }
        void column(int x, int, int, Ink ink) override {
            rightmost = std::max(rightmost, static_cast<float>(x) * 100 / 996);
            inks.push_back(ink);
        }
        float rightmost = 0;
        std::vector<Ink> inks;
    };
    const SimulatedRun shown = Simulated(1000, 10);
    for (const std::int32_t n : {50, 20000}) {  // sparse: segments; dense: columns
        SCOPED_TRACE(n);
        SimulatedRun reference = Simulated(n, 10);
        reference.f = 2 * shown.f;
        reference.Dt = reference.Dt / 2;
        const SampleExtrema extrema(reference.Vi.data(), reference.Vo.data(), reference.N,
                                    reference.blockExtrema.data());
        const TraceLook look = ReferenceLook(0, 1, WidenedScales(OwnScales(shown), reference));
        for (const TimeView view : {TimeView{}, TimeView{40, 60}}) {
            Recorded canvas;
            EXPECT_EQ(DrawReference(canvas, reference, shown, view, extrema, look).status,
                      TraceStatus::Completed);
            ASSERT_FALSE(canvas.inks.empty());
            // Its last sample is at x = 50 of the shown axis: 50 across the whole view, 100 - 50 / 2
            // one step beyond the edge of [40, 60].
            EXPECT_NEAR(canvas.rightmost, view.whole() ? 50 : 51, 1.5);
            for (const Ink ink : canvas.inks) {
                EXPECT_EQ(ReferenceOf(ink), 0);
            }
        }
    }
}

// A reference of the same span is drawn as the run itself would be, in the same bands.
TEST(PlotDrawing, AReferenceOfTheSameSpanLooksLikeTheRun) {
    const SimulatedRun s = Simulated(20000, 10);
    const SampleExtrema extrema(s.Vi.data(), s.Vo.data(), s.N, s.blockExtrema.data());
    PlotArea area;
    area.resize(1001, 609);
    area.clear();
    {
        PlotArea::Drawing drawing(area);
        DrawTicksAndZeroLines(drawing);
        TraceLook look = OwnLook(s);
        EXPECT_EQ(DrawReference(drawing, s, s, TimeView{}, extrema, look).status, TraceStatus::Completed);
    }
    EXPECT_LE(WorstColumn(area.image(), Render(s, TraceMode::Automatic), 2), 1);
}

TEST(PlotDrawing, SharedScalesAreTheLargestMagnitudes) {
    SimulatedRun a = Simulated(100, 1);
    SimulatedRun b = a;
    b.MaxVi = 2 * a.MaxVi;
    b.MaxVo = a.MaxVo / 2;
    const BandScales scales = WidenedScales(OwnScales(a), b);
    EXPECT_EQ(scales[BandIndex(Trace::Vi)], b.MaxVi);
    EXPECT_EQ(scales[BandIndex(Trace::Vo)], a.MaxVo);
    EXPECT_EQ(SharedLook(scales).inks[BandIndex(Trace::Vo)], Ink::Vo);
    // The newest of four is the darkest: age 0.
    EXPECT_EQ(ReferenceOf(ReferenceLook(3, 4, scales).inks[0]), 0);
    EXPECT_EQ(ReferenceOf(ReferenceLook(0, 4, scales).inks[1]), 3);
}

}  // namespace
}  // namespace vantelio
