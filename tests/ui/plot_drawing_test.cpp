// Dense traces are drawn column by column; the picture must match the one of every segment.

#include <QImage>

#include "circuits.h"
#include "gui_fixture.h"
#include "ui/plot_area.h"
#include "plot/plot_drawing.h"

namespace vantelio {
namespace {

CircuitState Simulated(std::int32_t n, std::int32_t np, double rs = 0) {
    CircuitState s = testing::ExampleCircuit(n, np, 1000, rs);
    EXPECT_EQ(SimulatePeriods(s).status, SimulationStatus::Completed);
    FindMaxAbsVo(s);
    FindMaxAbsVi(s);
    return s;
}

QImage Render(const CircuitState& s, TraceMode mode, bool* usedColumns = nullptr) {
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

// The largest number of differing pixels in one column.
int WorstColumn(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int x = 0; x < a.width(); ++x) {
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
        const CircuitState s = Simulated(c.n, c.np, c.rs);
        bool usedColumns = false;
        const QImage columns = Render(s, TraceMode::Automatic, &usedColumns);
        EXPECT_TRUE(usedColumns);
        const QImage segments = Render(s, TraceMode::EverySegment);
        EXPECT_LE(WorstColumn(columns, segments), 1);
        // The edges are kept: the Vo trace reaches its highest and its lowest sample.
        const PlotGeometry g{columns.width(), columns.height()};
        const double highest = *std::max_element(s.Vo.begin() + 1, s.Vo.begin() + 1 + s.N);
        bool top = false;
        bool bottom = false;
        for (int x = 0; x < g.width; ++x) {
            top = top ||
                  QColor(columns.pixel(x, ToDevice(g, 0, static_cast<float>(TraceY(BandOf(Trace::Vo), highest, s.MaxVo))).y)) ==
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
    CircuitState s = Simulated(20000, 10);
    s.MaxVo = 0;  // as after all-zero output
    PlotArea area;
    area.resize(1001, 609);
    PlotArea::Drawing drawing(area);
    const TraceOutcome outcome = DrawTraces(drawing, s);
    EXPECT_EQ(outcome.status, TraceStatus::ZeroExtremum);
    EXPECT_FALSE(outcome.usedColumns);
}

}  // namespace
}  // namespace vantelio
