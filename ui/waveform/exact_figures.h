#pragma once

// The figures of the exact solution beside the measurements, as a part of the waveform window:
// the closed-form fall and rise times at the threshold, the largest deviation of the run's samples
// from the exact output with the N that keeps it under 1 % of E, the time constant with the
// step ratio, and, after a "Calcola C", the C that meets the session's goal with the run's R
// and Rs (core/exact/target_capacitance.h) with "Usa questo C". Each figure's label has an accessible
// name of its own, and the figure as its description.

#include <QObject>
#include <QString>
#include <optional>
#include <span>

#include "core/design/design_target.h"
#include "core/exact/exact_solution.h"
#include "core/run/simulated_run.h"
#include "ui/waveform/waveform_controls.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace vantelio {

class ExactFigures : public QObject {
    Q_OBJECT
  public:
    // Makes its controls on the window's form: "Soluzione esatta" and, between it and "Vo(t)",
    // the figures and "Usa questo C".
    ExactFigures(QWidget* form, QObject* parent);
    static std::span<const WaveformControlRow> Rows();
    const PartControls& controls() const { return m_parts; }

    // "Soluzione esatta": the exact output drawn over the traces, with the measuring levels.
    QCheckBox* exactCurveBox() const { return m_exactCurve; }
    // "Regola", beside it: shows and hides the tuning sliders.
    QCheckBox* tuningBox() const { return m_tuning; }
    // The figures' labels, by their accessible names' order: fall, rise, deviation, time
    // constant, target capacitance; and "Usa questo C".
    QLabel* figure(int k) const;
    // A figure's whole text, also where its label shows only as much as its lines hold.
    QString wholeText(int k) const;
    QPushButton* useCapacitanceButton() const { return m_controls.useCapacitance; }

    // The run shown (null: none).
    void setRun(RunRecord run);
    // The session's goal, whatever circuit the run simulated.
    void setGoal(const std::optional<DesignTarget>& goal);
    // The level of the measurements shown; none while a level is being typed, and then no
    // exact time shows either.
    void setLevel(std::optional<double> percent);

  signals:
    // "Usa questo C": the capacitance for the verification field C, as its text in nF.
    void capacitanceChosen(const QString& fieldText);

  private:
    void update();
    static void show(QLabel* label, const QString& name, const QString& figure);

    struct Controls {
        QLabel* fall = nullptr;
        QLabel* rise = nullptr;
        QLabel* deviation = nullptr;
        QLabel* timeConstant = nullptr;
        QLabel* targetCapacitance = nullptr;
        QPushButton* useCapacitance = nullptr;
    };
    PartControls m_parts;
    Controls m_controls;
    QCheckBox* m_exactCurve = nullptr;
    QCheckBox* m_tuning = nullptr;
    RunRecord m_run;
    std::optional<DesignTarget> m_goal;
    std::optional<ExactDeviation> m_deviation;  // of the run shown, found once
    std::optional<double> m_level = 10;
    double m_capacitance = 0;  // the one "Usa questo C" writes
};

}  // namespace vantelio
