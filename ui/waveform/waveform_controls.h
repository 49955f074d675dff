#pragma once

// The controls of the waveform window, as its parts make them: each part (the plot view, the
// read-out, the measurements, the exact figures) has a small table of its own controls as the
// designer laid them out, in the window's twips, and makes them on the window's form. The window
// places what its parts made and chains their focus order.

#include <QWidget>
#include <functional>
#include <span>
#include <vector>

#include "ui/common/form_builder.h"

namespace vantelio {

// What a control is to its part: a trace's radio button (slot: 0 for Vi, 1 for Vo), the two
// value boxes, the measurements, the range of a zoomed plot and the axis numbers (slot of a
// scale: its trace, as for the buttons), and the exact solution's check box, figures (slot:
// fall, rise, deviation, time constant, target capacitance) and button.
enum class WaveformWindowRole {
    None,
    TraceButton,
    MaxVoBox,
    MinVoBox,
    Threshold,
    FallTime,
    FallTarget,
    FallVerdict,
    FallTolerance,
    RiseTime,
    SamplingWarning,
    Hint,
    TimeRange,
    TimeAxis,
    Scale,
    ExactCurve,
    Tuning,
    ExactFigure,
    UseCapacitance,
    KeepView,
};
using WaveformControlRow = ControlLayout<WaveformWindowRole>;

// A control that a part made, with its table row.
struct PartControl {
    QWidget* widget;
    const WaveformControlRow* row;
};
using PartControls = std::vector<PartControl>;

// Makes the rows' controls on the form, each at its designer's place; makeOwn makes those that
// are not plain controls (it returns null for the plain ones).
PartControls MakeControls(QWidget* form, std::span<const WaveformControlRow> rows,
                          const std::function<QWidget*(const WaveformControlRow&)>& makeOwn = {});

// The control of a role and slot among those a part made, as the kind its row says.
template <class Widget>
Widget* ControlOf(const PartControls& controls, WaveformWindowRole role, int slot = 0) {
    for (const PartControl& control : controls) {
        if (control.row->role == role && control.row->slot == slot) {
            return As<Widget>(control.widget);
        }
    }
    qFatal("no control of the role asked for");
}

// Every control of the window, all parts together.
std::span<const WaveformControlRow> WaveformWindowControls();

}  // namespace vantelio
