#pragma once

// The read-out beside the plot of the waveform window, as a part of its own: the radio buttons
// of the two traces, which follow the trace the pointer's read-out refers to (neither selected
// until the read-out or the user picks one), the value boxes "Max Vo" and "Min Vo" of the run
// shown, and the hint line under the plot, which gives way to the zoomed range where the window
// is too narrow for both.

#include <QObject>
#include <array>
#include <span>

#include "core/run/simulated_run.h"
#include "plot/trace_bands.h"
#include "ui/waveform/waveform_controls.h"

class QLabel;
class QRadioButton;

namespace vantelio {

class ReadOutPanel : public QObject {
    Q_OBJECT
  public:
    ReadOutPanel(QWidget* form, QObject* parent);
    static std::span<const WaveformControlRow> Rows();
    const PartControls& controls() const { return m_controls; }

    QRadioButton* radioButton(Trace trace) const;
    // Which trace the read-out refers to (Trace::None before any).
    Trace selectedTrace() const;
    void selectTrace(Trace trace);
    QLabel* maxVoBox() const { return m_maxVo; }
    QLabel* minVoBox() const { return m_minVo; }

    // The value boxes of the run shown; blank without one.
    void setRun(const RunRecord& run);
    // The hint's text, as much of it as leaves room for the range label's text.
    void fitHint(const QLabel* timeRange);
    // The sample under the pointer in the hint's line while the pointer is over the plot (empty:
    // the hint again).
    void showPointerSample(const QString& text, const QLabel* timeRange);
    QLabel* hintLabel() const { return m_hint; }
    // The hint's place in the designer's layout.
    static TwipsRect HintRect();

  private:
    PartControls m_controls;
    std::array<QRadioButton*, kTraceBands.size()> m_radios{};  // in kTraceBands order
    QLabel* m_maxVo = nullptr;
    QLabel* m_minVo = nullptr;
    QLabel* m_hint = nullptr;
    QString m_pointerSample;
    QString m_designerHint;
};

}  // namespace vantelio
