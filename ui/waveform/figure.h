#pragma once

// The plot as a figure of its own, for files, the clipboard and the printer: the shown part
// of the time axis drawn again by the plot's drawing code (plot/plot_drawing.h) onto any
// painter, at the figure's resolution, with a caption band below it.

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "core/measure/sample_extrema.h"
#include "core/run/simulated_run.h"
#include "plot/plot_drawing.h"
#include "plot/time_view.h"
#include "ui/waveform/comparison_strip.h"

namespace vantelio {

// A cursor's line: its position across the drawing area and its name.
struct FigureMark {
    double across;
    QString name;
};

struct FigureSource {
    RunRecord run;  // the run drawn, and its values and extrema for the caption
    TimeView view;
    const SampleExtrema* extrema = nullptr;  // over the run's arrays, for a zoomed view
    QSize plotPixels;                        // the drawing area on the screen
    QStringList notes;                       // the measurements and the zoomed range, a line each
    std::optional<double> exactLevel;        // the exact output over the traces, with this level
    std::vector<ReferenceTrace> references;  // the oldest first, as they are drawn
    std::vector<LegendRow> legend;           // theirs, the newest first, as the window lists them
    std::vector<FigureMark> marks;           // the cursors shown
};

// Figures are drawn at twice the plot's pixel size.
inline constexpr int kFigureScale = 2;

// The figure's size in its own units (pixels of the PNG): the plot at twice its pixel size,
// the times under it, and the caption band (the circuit, the counts, the extrema, then a line
// for each note).
QSize FigureSize(const FigureSource& source);

// The plot's background: the screen's, or white for paper (PDF and the printer).
enum class FigureBackground { Screen, Paper };

// Draws the figure into painter coordinates 0..FigureSize, with the axis numbers of the plot
// (plot/axis_numbers.h); vector targets (SVG, PDF, printers) get the lines as paths and the
// columns as rectangles, in the exact trace colours.
void PaintFigure(QPainter& painter, const FigureSource& source,
                 FigureBackground background = FigureBackground::Screen);

// The times of the bottom edge's tick marks (plot/axis_numbers.h), each centred under its mark
// within band, the last with its unit: the mark at x = 0 stands at pixel left, the one at
// x = 100 at left + span. For the window's axis label and the figures alike.
void DrawTickTimes(QPainter& painter, const QStringList& times, const QRect& band, int left, int span);

// The figure as an image of FigureSize pixels.
QImage FigureImage(const FigureSource& source);

}  // namespace vantelio
