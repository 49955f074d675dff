#pragma once

#include <string>

// The simulation and the toolkit-free scans, named "<benchmark>/<condition>".
void RegisterSimulationBenchmarks(const std::string& condition);
// What needs the toolkit: a whole run, the drawing, the read-out of the waveform window.
void RegisterPlotBenchmarks();
// The design curve's sweep on the pool of workers.
void RegisterSweepBenchmarks();
// A run through the run service, beside the simulation alone and with the deviation after it.
void RegisterRunBenchmarks();
// The Monte Carlo of the parts' tolerances, on one worker and on every core.
void RegisterPartsBenchmarks();
// A drag of the tuning sliders, at the screen's rate of moves.
void RegisterTuningBenchmarks();
// "Relazione...": the example's report composed as a PDF.
void RegisterReportBenchmarks();
