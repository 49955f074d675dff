#pragma once

// The measurements of the waveform window as a part of its own: the threshold field "Soglia"
// and the fall and rise times of the run shown at that level (core/measure/edge_measurement.h), with
// the session's goal and the verdict of the measured fall on it, whatever circuit the run
// simulated (only at the goal's level, and with its tolerance), and a warning where the samples
// are too coarse to measure (core/measure/measurement_verdict.h). A level is measured when its text is
// complete (Enter, or leaving the field); meanwhile, and after a refusal, no stale result shows.

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

#include "core/design/design_target.h"
#include "core/run/simulated_run.h"
#include "ui/waveform/waveform_controls.h"

class QLabel;
class QLineEdit;

namespace vantelio {

class MeasurementPanel : public QObject {
    Q_OBJECT
  public:
    // Makes its controls on the window's form: "Soglia" and the times below "Min Vo", the
    // warning above "Vi(t)".
    MeasurementPanel(QWidget* form, QObject* parent);
    static std::span<const WaveformControlRow> Rows();
    const PartControls& controls() const { return m_parts; }

    QLineEdit* thresholdField() const { return m_controls.threshold; }
    QLabel* fallTimeLabel() const { return m_controls.fallTime; }
    QLabel* fallTargetLabel() const { return m_controls.fallTarget; }
    QLabel* fallVerdictLabel() const { return m_controls.fallVerdict; }
    QLabel* fallToleranceLabel() const { return m_controls.fallTolerance; }
    QLabel* riseTimeLabel() const { return m_controls.riseTime; }
    QLabel* samplingWarningLabel() const { return m_controls.samplingWarning; }

    // The run measured (null: none). A run ends the note.
    void setRun(RunRecord run);
    // A note in the warning's place while no run is shown ("Calcolo annullato. ...").
    void setNote(const QString& note);
    // The goal every run is judged against (none before a "Calcola C"), and whether it is out
    // of date.
    void setGoal(const std::optional<DesignTarget>& goal, bool stale);
    // The level of the measurements, in percent of E; a design's "% di E" is numbered by
    // designSerial, so that the window takes each design's level once.
    void setThreshold(double percent, int designSerial);
    int designSerial() const { return m_designSerial; }
    double threshold() const { return m_percent; }
    // The texts shown, one a line, for a figure's caption.
    QStringList lines() const;

  signals:
    // The level measured at has changed, in percent of E.
    void levelChanged(double percent);
    // The level of the figures shown, or none while a level is being typed.
    void levelShown(std::optional<double> percent);

  private:
    void edited();
    void finished();
    void measure();
    void show(QLabel* label, const QString& text) const;

    struct Controls {
        QLineEdit* threshold = nullptr;
        QLabel* fallTime = nullptr;
        QLabel* fallTarget = nullptr;
        QLabel* fallVerdict = nullptr;
        QLabel* fallTolerance = nullptr;
        QLabel* riseTime = nullptr;
        QLabel* samplingWarning = nullptr;
    };
    PartControls m_parts;
    Controls m_controls;
    RunRecord m_run;
    QString m_note;
    std::optional<DesignTarget> m_goal;
    bool m_goalStale = false;
    double m_percent = 10;  // the level measured at: the last accepted
    int m_designSerial = 0;
    bool m_checking = false;
    bool m_editing = false;  // the field's text has changed since the last measurement
};

}  // namespace vantelio
