// Costs of the user interface: a whole "Grafici" run, the drawing alone, one read-out.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "bench_conditions.h"
#include "circuits.h"
#include "comparing_runs.h"
#include "core/measure/sample_extrema.h"
#include "plot/exact_overlay.h"
#include "plot/plot_drawing.h"
#include "plot/time_view.h"
#include "ui/common/message_box.h"
#include "ui/common/result_files.h"
#include "ui/finish_run.h"
#include "ui/main/main_window.h"
#include "ui/waveform/exact_figures.h"
#include "ui/waveform/measurement_panel.h"
#include "ui/waveform/plot_area.h"
#include "ui/waveform/plot_view.h"
#include "ui/waveform/read_out_panel.h"
#include "ui/waveform/waveform_actions.h"
#include "ui/waveform/waveform_window.h"

namespace {

using vantelio::CircuitState;

using vantelio::testing::SimulatedExample;

// "Grafici" on the window, to the drawn plot: the run goes through its worker thread.
// The main window and the waveform window, which outlives it and holds the run it shows.
void CloseWindows(std::unique_ptr<vantelio::MainWindow>& window) {
    if (vantelio::WaveformWindow* waveforms = window->waveformWindow()) {
        waveforms->close();
    }
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Grafici(vantelio::MainWindow& window) {
    window.runVerification();
    vantelio::testing::FinishRun(window.verification());
}

// "Dati Esempio", "Calcola C", then "Grafici" measured: validation to drawn plot.
void BM_DefaultRun(benchmark::State& state) {
    vantelio::SetMessageHandler([](const QString&) {});
    CircuitState circuit;
    vantelio::MainWindow window(circuit);
    window.fillExampleData();
    window.designCapacitor();
    for (auto _ : state) {
        Grafici(window);
    }
    window.waveformWindow()->close();
    vantelio::SetMessageHandler({});
}

// A main window with the example designed, and N and NI as given.
std::unique_ptr<vantelio::MainWindow> ExampleWindow(CircuitState& circuit, const QString& n,
                                                    const QString& ni) {
    auto window = std::make_unique<vantelio::MainWindow>(circuit);
    window->fillExampleData();
    window->designCapacitor();
    window->verificationField(vantelio::VerificationField::SampleCount)->setText(n);
    window->verificationField(vantelio::VerificationField::SimulatedPeriods)->setText(ni);
    return window;
}

// "Grafici" at NI = 1 and N = range(0): the first click of a program (new arrays, their pages touched
// for the first time), a repeated click (range(1) = 1: on the arrays of the last run), and the
// second click of a program (range(1) = 2), the first one after a run is shown.
void BM_LargeClick(benchmark::State& state) {
    const QString n = QString::number(state.range(0));
    const bool repeated = state.range(1) == 1;
    const bool second = state.range(1) == 2;
    vantelio::SetMessageHandler([](const QString&) {});
    CircuitState circuit;
    std::unique_ptr<vantelio::MainWindow> window = ExampleWindow(circuit, n, "1");
    // Twice before the measurement: the run shown stays held while the next one runs (where
    // memory has room for both), so a repeated click reuses the arrays of the run before it.
    Grafici(*window);
    Grafici(*window);
    for (auto _ : state) {
        if (!repeated) {
            state.PauseTiming();
            CloseWindows(window);
            circuit = CircuitState();
            window = ExampleWindow(circuit, n, "1");
            if (second) {
                Grafici(*window);
            }
            state.ResumeTiming();
        }
        Grafici(*window);
    }
    state.SetLabel(repeated ? "repeated" : (second ? "second" : "first"));
    CloseWindows(window);
    vantelio::SetMessageHandler({});
}

// The benchmark's slow circuit (tau = 1 s, N = 1e5, NI = 100: 1e7 steps, no steady state) by
// "Grafici": validation, the worker's simulation with its stop checks and progress, the
// extrema, the arrays handed back and the drawing. To read beside BM_SimulateSlow/InApplication,
// the simulation alone.
void BM_SlowRunThroughTheWorker(benchmark::State& state) {
    vantelio::SetMessageHandler([](const QString&) {});
    CircuitState circuit;
    std::unique_ptr<vantelio::MainWindow> window = ExampleWindow(circuit, "100000", "100");
    window->verificationField(vantelio::VerificationField::Resistance)->setText(QStringLiteral("1000"));
    window->verificationField(vantelio::VerificationField::Capacitance)->setText(QStringLiteral("1000"));
    for (auto _ : state) {
        Grafici(*window);
    }
    state.counters["periods"] = circuit.NI;
    CloseWindows(window);
    vantelio::SetMessageHandler({});
}

// The plot area cleared, its tick marks and zero lines, and the traces that traces draws.
template <class Traces>
void DrawPlotWith(vantelio::PlotArea& area, Traces traces) {
    area.clear();
    vantelio::PlotArea::Drawing drawing(area);
    vantelio::DrawTicksAndZeroLines(drawing);
    benchmark::DoNotOptimize(traces(drawing));
}

void DrawPlot(vantelio::PlotArea& area, const vantelio::SimulatedRun& s) {
    DrawPlotWith(area, [&s](vantelio::PlotCanvas& canvas) { return vantelio::DrawTraces(canvas, s); });
}

// The drawing: clearing, tick marks, zero lines and traces into the backing image of a plot
// area that has been shown and painted once before the measurement; with paint, the plot area
// is then painted into its window too, as the user gets it.
void DrawOn(benchmark::State& state, bool paint) {
    const vantelio::SimulatedRun s = SimulatedExample(static_cast<std::int32_t>(state.range(0)),
                                                      static_cast<std::int32_t>(state.range(1)));
    vantelio::PlotArea area;
    area.resize(1001, 609);
    area.show();
    QApplication::processEvents();
    for (auto _ : state) {
        DrawPlot(area, s);
        if (paint) {
            area.repaint();
        }
    }
}

// The same into the backing image only.
void BM_DrawImage(benchmark::State& state) {
    const vantelio::SimulatedRun s = SimulatedExample(static_cast<std::int32_t>(state.range(0)),
                                                      static_cast<std::int32_t>(state.range(1)));
    vantelio::PlotArea area;
    area.resize(1001, 609);
    for (auto _ : state) {
        DrawPlot(area, s);
    }
}

// A zoomed part of the axis at N = 1e7, NP = 10, into the backing image: one displayed period
// (1e7 samples, columns), a twentieth of one (5e5, columns) and the deepest zoom (4 samples,
// segments). The block extrema are made at the first zoom after a run, from the ranges the run
// recorded: BM_ZoomExtrema.
void BM_DrawZoomed(benchmark::State& state) {
    static const vantelio::SimulatedRun s = SimulatedExample(10'000'000, 10);
    static const vantelio::SampleExtrema extrema(s.Vi.data(), s.Vo.data(), s.N, s.blockExtrema.data());
    const vantelio::TimeView views[] = {
        {10, 20}, {12, 12.5}, {12.3, 12.3 + vantelio::NarrowestWidth(s.N, s.NP)}};
    const vantelio::TimeView view = views[state.range(0)];
    vantelio::PlotArea area;
    area.resize(1001, 609);
    for (auto _ : state) {
        DrawPlotWith(area, [&](vantelio::PlotCanvas& canvas) {
            return vantelio::DrawTracesInView(canvas, s, view, extrema);
        });
    }
    state.SetLabel(state.range(0) == 0 ? "one period" : (state.range(0) == 1 ? "1/20 period" : "4 samples"));
}

// A redraw with the exact solution over the traces at N = 1e7, NP = 10, into the backing image:
// the whole plot and one displayed period zoomed (columns for the traces, the exact curve a
// segment per column whatever N is).
void BM_DrawWithExactSolution(benchmark::State& state) {
    static const vantelio::SimulatedRun s = SimulatedExample(10'000'000, 10);
    static const vantelio::SampleExtrema extrema(s.Vi.data(), s.Vo.data(), s.N, s.blockExtrema.data());
    const vantelio::TimeView view = state.range(0) == 0 ? vantelio::TimeView{} : vantelio::TimeView{10, 20};
    vantelio::PlotArea area;
    area.resize(1001, 609);
    for (auto _ : state) {
        DrawPlotWith(area, [&](vantelio::PlotCanvas& canvas) {
            const vantelio::TraceOutcome traces = vantelio::DrawTracesInView(canvas, s, view, extrema);
            vantelio::DrawExactOverlay(canvas, s, view, 10);
            return traces;
        });
    }
    state.SetLabel(state.range(0) == 0 ? "whole plot" : "one period");
}

// The block extrema of the first zoom at N = 1e7, from the ranges the run recorded, as the
// waveform window makes them.
void BM_ZoomExtrema(benchmark::State& state) {
    const auto s = std::make_shared<const vantelio::SimulatedRun>(SimulatedExample(10'000'000, 10));
    for (auto _ : state) {
        const vantelio::SampleExtrema extrema(s);
        benchmark::DoNotOptimize(extrema.over(1, s->N));
    }
    state.SetLabel("from the recorded ranges");
}

// "Esporta dati..." at N = 1e7 (about 650 MB of rows), into a file in the temporary folder,
// without the progress window: formatting and writing, through QSaveFile.
void BM_ExportSamples(benchmark::State& state) {
    const vantelio::SimulatedRun s = SimulatedExample(static_cast<std::int32_t>(state.range(0)), 10);
    const QString path = QDir::temp().filePath(QStringLiteral("vantelio-bench-export.csv"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(vantelio::WriteSamples(path, s));
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
    QFile::remove(path);
}

// Every segment drawn, for comparison, at the default counts.
void BM_DrawEverySegment(benchmark::State& state) {
    const vantelio::SimulatedRun s = SimulatedExample(1000, 10);
    vantelio::PlotArea area;
    area.resize(1001, 609);
    for (auto _ : state) {
        DrawPlotWith(area, [&s](vantelio::PlotCanvas& canvas) {
            return vantelio::DrawTraces(canvas, s, vantelio::TraceMode::EverySegment);
        });
    }
}

// A shown waveform window comparing five runs at N = 1e7, NP = 10: the example with C from 1 to
// 5 times the design's, the first four kept as references under the last; with the session it
// shows, which outlives it.
struct ComparingSession {
    vantelio::Session session;
    std::unique_ptr<vantelio::WaveformWindow> window;
};

std::unique_ptr<ComparingSession> ComparingWindow() {
    auto comparing = std::make_unique<ComparingSession>();
    comparing->window = std::make_unique<vantelio::WaveformWindow>(comparing->session);
    vantelio::WaveformWindow* window = comparing->window.get();
    window->show();
    QApplication::processEvents();
    for (int k = 1; k <= 5; ++k) {
        window->clearPlot();
        window->showRun(ComparingRun(k));
        if (k < 5) {
            window->actions()->keepReference()->trigger();
        }
    }
    window->plotView()->redrawIfPending();
    QApplication::processEvents();
    return comparing;
}

// With four references: a wheel notch in and back out about the middle (each a redraw of the
// five runs, painted; label: the references), and a resize of the window by 8 pixels and back,
// each redrawn and painted.
void BM_CompareWheel(benchmark::State& state) {
    const auto comparing = ComparingWindow();
    vantelio::WaveformWindow* const window = comparing->window.get();
    const vantelio::TimeView zoomed = vantelio::ZoomedAround({}, 50, 0.8, 1e-6);
    bool in = true;
    for (auto _ : state) {
        window->setView(in ? zoomed : vantelio::TimeView{});
        window->plotArea()->repaint();
        in = !in;
    }
    state.SetLabel(std::to_string(window->plotView()->references().size()) + " references at N = 1e7");
}

void BM_CompareResize(benchmark::State& state) {
    const auto comparing = ComparingWindow();
    vantelio::WaveformWindow* const window = comparing->window.get();
    const QSize size = window->size();
    bool wider = true;
    for (auto _ : state) {
        window->resize(size + QSize(wider ? 8 : 0, wider ? 8 : 0));
        window->plotView()->redrawIfPending();
        window->plotArea()->repaint();
        wider = !wider;
    }
    state.SetLabel(std::to_string(window->plotView()->references().size()) + " references at N = 1e7");
}

// Cursor A moved by one sample (Alt+Right) in the comparing window, with the plot painted: the
// cursors' panel is written again and only the strips of the old and the new mark are
// repainted, not the plot's drawing. The counter gives the share of the plot repainted.
void BM_CursorMove(benchmark::State& state) {
    const auto comparing = ComparingWindow();
    vantelio::WaveformWindow* const window = comparing->window.get();
    vantelio::PlotView& view = *window->plotView();
    view.placeCursor(vantelio::CursorName::A, 30);
    view.placeCursor(vantelio::CursorName::B, 60);
    window->plotView()->redrawIfPending();
    QApplication::processEvents();
    vantelio::PlotArea& area = *window->plotArea();
    int steps = 1;
    double share = 0;
    for (auto _ : state) {
        const std::vector<vantelio::PlotArea::Mark> before = area.marks();
        view.stepCursor(vantelio::CursorName::A, steps);
        steps = -steps;
        const QRegion changed = area.changedRegion(before, area.marks());
        double pixels = 0;
        for (const QRect& r : changed) {
            pixels += static_cast<double>(r.width()) * r.height();
        }
        share = pixels / (static_cast<double>(area.width()) * area.height());
        area.repaint(changed);
    }
    state.counters["repainted share"] = share;
}

// One mouse move's read-out in the waveform window, after a run: the tooltip's text, the ring on
// the trace at the sample under the pointer and the line giving its t, Vi and Vo.
void BM_Readout(benchmark::State& state) {
    vantelio::Session session;
    vantelio::WaveformWindow window(session);
    window.showRun(std::make_shared<const vantelio::SimulatedRun>(
        SimulatedExample(static_cast<std::int32_t>(state.range(0)), 10)));
    float y = 20;
    for (auto _ : state) {
        window.plotArea()->cursorMoved(37.5f, y);
        y = y == 20 ? 90.0f : 20.0f;
    }
}

}  // namespace

void RegisterPlotBenchmarks() {
    benchmark::RegisterBenchmark("BM_DefaultRun", BM_DefaultRun)->Unit(benchmark::kMillisecond);
    for (auto* draw : {benchmark::RegisterBenchmark("BM_Draw", DrawOn, false),
                       benchmark::RegisterBenchmark("BM_DrawAndPaint", DrawOn, true),
                       benchmark::RegisterBenchmark("BM_DrawImage", BM_DrawImage)}) {
        draw->Args({1000, 10})->Args({1000000, 10})->Args({1000, 1000000})->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_DrawEverySegment", BM_DrawEverySegment)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_DrawZoomed", BM_DrawZoomed)
        ->DenseRange(0, 2)
        ->Unit(benchmark::kMillisecond);
    for (auto* compare : {benchmark::RegisterBenchmark("BM_CompareWheel", BM_CompareWheel),
                          benchmark::RegisterBenchmark("BM_CompareResize", BM_CompareResize),
                          benchmark::RegisterBenchmark("BM_CursorMove", BM_CursorMove)}) {
        compare->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_DrawWithExactSolution", BM_DrawWithExactSolution)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ZoomExtrema", BM_ZoomExtrema)->Arg(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ExportSamples", BM_ExportSamples)
        ->Arg(1000)
        ->Arg(10000000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Readout", BM_Readout)
        ->Arg(1000)
        ->Arg(1000000)
        ->Arg(10000000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_SlowRunThroughTheWorker", BM_SlowRunThroughTheWorker)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LargeClick", BM_LargeClick)
        ->ArgsProduct({{10'000'000, 40'000'000}, {0, 1, 2}})
        ->Unit(benchmark::kMillisecond);
}
