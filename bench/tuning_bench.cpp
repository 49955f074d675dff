// A drag of "Regola"'s C slider in the program, with the real event loop: 200 moves at 120 moves
// a second over the example at N = range(0) (NP = 10), the waveform window shown. Measured per
// value shown: from its move to the plot redrawn with it and painted. Counters: the 95th
// percentile and the largest (ms), the runs started, stopped and shown, the frames drawn, and
// the time from the last move until nothing is left to do, beside one run's time.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QSlider>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "bench_conditions.h"
#include "core/fields/field_table.h"
#include "core/text/number_text.h"
#include "core/tuning/slider_scale.h"
#include "example_window.h"
#include "ui/common/message_box.h"
#include "ui/finish_run.h"
#include "ui/main/main_window.h"
#include "ui/main/tuning_runs.h"
#include "ui/waveform/exact_figures.h"
#include "ui/waveform/plot_area.h"
#include "ui/waveform/tuning_panel.h"
#include "ui/waveform/waveform_window.h"

namespace {

using vantelio::VerificationField;

void Wait(QElapsedTimer& clock, qint64 untilNs) {
    while (clock.nsecsElapsed() < untilNs) {
        QCoreApplication::processEvents(
            QEventLoop::AllEvents,
            static_cast<int>(std::max<qint64>(1, (untilNs - clock.nsecsElapsed()) / 1000000)));
    }
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
  public:
    PaintCounter(QWidget* widget, double& count) : m_count(count) { widget->installEventFilter(this); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        m_count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

  private:
    double& m_count;
};

void BM_TuningDrag(benchmark::State& state) {
    vantelio::CircuitState circuit;
    std::unique_ptr<vantelio::MainWindow> window = vantelio::bench::ShownExample(circuit, state.range(0));
    window->verificationField(VerificationField::DisplayedPeriods)->setText(QStringLiteral("10"));
    QElapsedTimer single;
    single.start();
    window->runVerification();
    vantelio::testing::FinishRun(window->verification());
    const double oneRunMs = static_cast<double>(single.nsecsElapsed()) / 1e6;
    vantelio::WaveformWindow* waveforms = window->waveformWindow();
    waveforms->exactFigures()->tuningBox()->setChecked(true);
    vantelio::TuningPanel* panel = waveforms->tuningPanel();
    vantelio::TuningRuns& tuning = window->verification().tuning();
    QSlider* slider = panel->slider(VerificationField::Capacitance);
    std::vector<double> latencies;
    double leftBehindMs = 0;
    vantelio::TuningRuns::Counts before = tuning.counts();
    // The frames drawn: the plot's paints during the drags.
    double frames = 0;
    PaintCounter paints(waveforms->plotArea(), frames);
    for (auto _ : state) {
        const vantelio::SliderScale scale = panel->scale(VerificationField::Capacitance);
        const int middle = slider->value();
        QElapsedTimer clock;
        clock.start();
        std::map<double, qint64> movedAt;  // C of each value -> the time of its move
        const auto connection = QObject::connect(&tuning, &vantelio::TuningRuns::runShown, [&] {
            QCoreApplication::processEvents();  // its paint
            const auto moved = movedAt.find(waveforms->run()->C);
            if (moved != movedAt.end()) {
                latencies.push_back(static_cast<double>(clock.nsecsElapsed() - moved->second) / 1e6);
            }
        });
        slider->setSliderDown(true);
        for (int k = 0; k < 200; ++k) {
            Wait(clock, static_cast<qint64>(k) * 1000000000 / 120);
            // Back and forth over 60 notches around the middle.
            const int notch = middle - 30 + (k / 60 % 2 == 0 ? k % 60 : 60 - k % 60);
            movedAt[vantelio::ValueOfNumber(vantelio::Quantity::Capacitance,
                                            vantelio::NotchValue(scale, notch))] = clock.nsecsElapsed();
            slider->setValue(notch);
        }
        const qint64 lastMove = clock.nsecsElapsed();
        slider->setSliderDown(false);
        while (!tuning.idle()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        leftBehindMs = std::max(leftBehindMs, static_cast<double>(clock.nsecsElapsed() - lastMove) / 1e6);
        QObject::disconnect(connection);
    }
    const vantelio::TuningRuns::Counts& after = tuning.counts();
    std::sort(latencies.begin(), latencies.end());
    if (!latencies.empty()) {
        state.counters["p95_ms"] = latencies[latencies.size() * 95 / 100];
        state.counters["max_ms"] = latencies.back();
    }
    const double drags = static_cast<double>(state.iterations());
    state.counters["started"] = (after.started - before.started) / drags;
    state.counters["stopped"] = (after.stopped - before.stopped) / drags;
    state.counters["shown"] = (after.shown - before.shown) / drags;
    state.counters["frames"] = frames / drags;
    state.counters["left_ms"] = leftBehindMs;
    state.counters["one_run_ms"] = oneRunMs;
    vantelio::bench::CloseExample(window);
}

}  // namespace

void RegisterTuningBenchmarks() {
    benchmark::RegisterBenchmark("BM_TuningDrag", BM_TuningDrag)
        ->Arg(1000)
        ->Arg(100000)
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
}
