// Interactions of the waveform window measured by real input on a desktop (a virtual X display
// with a window manager, scripts/desktop_bench.sh): a resize of the window by the window manager
// (xdotool windowsize) and a wheel notch over the plot (XTest), each from the input to the plot's
// last paint, with four references at N = 1e7 under the run shown and with none. A benchmark of
// the plot alone does not see the window's layout and the paint. Counters: the 95th percentile
// and the largest, in ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "app/session.h"
#include "comparing_runs.h"
#include "core/run/allocator_policy.h"
#include "core/run/transient_simulation.h"
#include "ui/waveform/plot_area.h"
#include "ui/waveform/plot_view.h"
#include "ui/waveform/waveform_actions.h"
#include "ui/waveform/waveform_window.h"

namespace {

bool Xdotool(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// The time of the plot's last paint, on the clock given.
class PaintClock : public QObject {
  public:
    PaintClock(QWidget* plot, const QElapsedTimer& clock) : m_clock(clock) { plot->installEventFilter(this); }
    qint64 last() const { return m_last; }
    int paints() const { return m_paints; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            m_last = m_clock.nsecsElapsed();
            ++m_paints;
        }
        return false;
    }

  private:
    const QElapsedTimer& m_clock;
    qint64 m_last = 0;
    int m_paints = 0;
};

// The waveform window with the example at N = 1e7 shown, and references runs under it (C
// twice, three, four and five times the design's).
struct Comparing {
    vantelio::Session session;
    std::unique_ptr<vantelio::WaveformWindow> window;
};

std::unique_ptr<Comparing> ComparingWindow(int references) {
    auto comparing = std::make_unique<Comparing>();
    comparing->window = std::make_unique<vantelio::WaveformWindow>(comparing->session);
    vantelio::WaveformWindow* window = comparing->window.get();
    window->resize(1200, 700);
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        qWarning("the waveform window was not shown");
    }
    // The references first, C five to two times the design's, then the design's own run.
    for (int k = references + 1; k >= 1; --k) {
        window->clearPlot();
        window->showRun(ComparingRun(k));
        if (k > 1) {
            window->actions()->keepReference()->trigger();
        }
    }
    window->plotView()->redrawIfPending();
    QTest::qWait(200);
    return comparing;
}

// Waits until the plot has not been painted for a while; the time of its last paint.
qint64 LastPaint(const PaintClock& paints, const QElapsedTimer& clock) {
    const qint64 limit = clock.nsecsElapsed() + 1'000'000'000;
    int seen = paints.paints();
    qint64 quietSince = clock.nsecsElapsed();
    while (clock.nsecsElapsed() < limit) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (paints.paints() != seen) {
            seen = paints.paints();
            quietSince = clock.nsecsElapsed();
        } else if (clock.nsecsElapsed() - quietSince > 120'000'000) {
            break;
        }
    }
    return paints.last();
}

void Report(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
        state.counters["max_ms"] = ms.back();
    }
    state.SetLabel(std::to_string(state.range(0)) + " references at N = 1e7");
}

// Each iteration: the input (its number given), then the time from it to the plot's last paint.
void MeasureToLastPaint(benchmark::State& state, vantelio::WaveformWindow* window,
                        const std::function<void(int)>& input) {
    QElapsedTimer clock;
    clock.start();
    PaintClock paints(window->plotArea(), clock);
    std::vector<double> ms;
    int k = 0;
    for (auto _ : state) {
        const qint64 sent = clock.nsecsElapsed();
        input(k++);
        const double took = static_cast<double>(LastPaint(paints, clock) - sent) / 1e6;
        state.SetIterationTime(std::max(0.0, took) / 1000);
        ms.push_back(took);
    }
    Report(state, ms);
}

// By the window manager: 8 pixels larger, then back.
void BM_RealResize(benchmark::State& state) {
    const auto comparing = ComparingWindow(static_cast<int>(state.range(0)));
    vantelio::WaveformWindow* window = comparing->window.get();
    const QString id = QString::number(window->winId());
    const QSize size = window->size();
    MeasureToLastPaint(state, window, [&](int k) {
        const QSize next = size + (k % 2 == 0 ? QSize(8, 8) : QSize(0, 0));
        Xdotool({"windowsize", id, QString::number(next.width()), QString::number(next.height())});
    });
}

// A notch in, then out, with the pointer over the plot's middle.
void BM_RealWheel(benchmark::State& state) {
    const auto comparing = ComparingWindow(static_cast<int>(state.range(0)));
    vantelio::WaveformWindow* window = comparing->window.get();
    const QPoint middle = window->plotArea()->mapTo(window, window->plotArea()->rect().center());
    Xdotool({"mousemove", "--sync", "--window", QString::number(window->winId()), QString::number(middle.x()),
             QString::number(middle.y())});
    MeasureToLastPaint(state, window, [](int k) {
        // Press and release at once ("click" would hold the button for 100 ms).
        const QString button = k % 2 == 0 ? QStringLiteral("4") : QStringLiteral("5");
        Xdotool({"mousedown", button, "mouseup", button});
    });
}

}  // namespace

int main(int argc, char* argv[]) {
    vantelio::MapLargeBlocksOnTheirOwn();
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        return 77;  // no desktop: scripts/desktop_bench.sh starts one
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantelio"));
    for (auto* real : {benchmark::RegisterBenchmark("BM_RealResize", BM_RealResize),
                       benchmark::RegisterBenchmark("BM_RealWheel", BM_RealWheel)}) {
        real->Arg(0)->Arg(4)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
