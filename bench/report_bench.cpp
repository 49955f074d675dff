// The report of the example as "Relazione..." composes it, in the program: the main window and
// the waveform window shown with the example's run at N = range(0), a reference and both cursors.
// Measured: from gathering the session to the PDF's bytes (pages laid out, figures drawn as
// vectors); counters: the pages and the document's size in KiB.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <memory>

#include "bench_conditions.h"
#include "example_window.h"
#include "ui/common/message_box.h"
#include "ui/finish_run.h"
#include "ui/main/main_window.h"
#include "ui/report/report_source.h"
#include "ui/waveform/plot_view.h"
#include "ui/waveform/waveform_actions.h"
#include "ui/waveform/waveform_window.h"

namespace {

using vantelio::VerificationField;

void BM_ReportPdf(benchmark::State& state) {
    vantelio::CircuitState circuit;
    std::unique_ptr<vantelio::MainWindow> window = vantelio::bench::ShownExample(circuit, state.range(0));
    window->runVerification();
    vantelio::testing::FinishRun(window->verification());
    vantelio::WaveformWindow* waveforms = window->waveformWindow();
    waveforms->actions()->keepReference()->trigger();
    waveforms->plotView()->placeCursor(vantelio::CursorName::A, 5);
    waveforms->plotView()->placeCursor(vantelio::CursorName::B, 10);
    QApplication::processEvents();
    double pages = 0;
    double bytes = 0;
    for (auto _ : state) {
        const vantelio::ReportSource source =
            vantelio::CollectReport(window->session(), waveforms, {}, QDateTime::currentDateTime());
        const std::optional<QByteArray> pdf =
            vantelio::ReportPdf(source, [&pages](int, int count) { pages = count; });
        bytes = pdf ? static_cast<double>(pdf->size()) : 0;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["pages"] = pages;
    state.counters["KiB"] = bytes / 1024;
    vantelio::bench::CloseExample(window);
}
}  // namespace

void RegisterReportBenchmarks() {
    benchmark::RegisterBenchmark("BM_ReportPdf", BM_ReportPdf)
        ->Arg(1000)
        ->Arg(1000000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}
