#pragma once

// "Grafici": RunVerification reads and checks the nine verification fields (core
// verification_input.h), creates the waveform window if needed, clears its plot, runs
// PlotWaveforms and writes "Max Vo" and "Min Vo".

#include <QPointer>

#include "core/circuit_state.h"
#include "core/transient_simulation.h"
#include "plot/plot_drawing.h"

namespace vantelio {

class MainWindow;
class WaveformWindow;

enum class PlotStatus {
    Completed,
    SimulationStopped,   // see simulation.status
    ZeroExtremum,        // all-zero waveforms: nothing to scale the traces by
    CoordinateOverflow,  // values too large to map into the plot
};

struct PlotOutcome {
    PlotStatus status = PlotStatus::Completed;
    SimulationOutcome simulation;
    bool usedColumns = false;
};

// Shows the window, draws the tick marks and zero lines, simulates, finds the extrema and draws
// the traces.
PlotOutcome PlotWaveforms(WaveformWindow& window, CircuitState& state, TraceMode mode = TraceMode::Automatic);

// The message for a run that stopped inside PlotWaveforms.
QString StopMessage(const PlotOutcome& outcome, const CircuitState& state);

// The most simulation steps a run may take (kDefaultMaxSteps unless set; tests lower it).
void SetMaxSimulationSteps(std::uint64_t steps);
// The most memory the arrays of a run may take (0: a quarter of the physical memory).
void SetMaxArrayBytes(std::uint64_t bytes);

void RunVerification(MainWindow& mainWindow, CircuitState& state, QPointer<WaveformWindow>& waveformWindow);

}  // namespace vantelio
