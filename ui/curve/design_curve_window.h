#pragma once

// "Curva di progetto": one value of the run shown's circuit swept over a range
// (core/curve/design_sweep.h), the points run on every core (app/sweep_service.h), and their fall
// and rise times drawn against the value (ui/curve/curve_plot.h), with the value at which the fall
// meets the session's goal. A click on a point asks for that run in the waveform window; the
// curve goes out as CSV and as PNG, SVG or PDF through the waveform window's dialogs. A curve
// belongs to the circuit it was computed for: the title, the figure and the files name it, and
// once the window is given another circuit, the curve shown says it is the previous one's and
// gives no answer for the new one until "Calcola" makes its own.

#include <QWidget>
#include <optional>

#include "app/session.h"
#include "core/curve/design_sweep.h"
#include "core/fields/circuit_state.h"
#include "core/text/samples_csv.h"
#include "ui/common/result_files.h"
#include "ui/curve/curve_plot.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace vantelio {

class RunProgressWindow;

class DesignCurveWindow : public QWidget {
    Q_OBJECT
  public:
    // The window of the session's design curve: it starts the curve through the session and
    // shows the one the session holds, also the one computed before the window was opened.
    explicit DesignCurveWindow(Session& session);
    ~DesignCurveWindow() override;

    // The circuit the next "Calcola" sweeps (a run's), the level it measures [% of E], and the
    // design's share of ton at that level [fraction], if there is one. The fields get values
    // around the circuit's; the curve shown keeps its own circuit until then.
    void setCircuit(const CircuitState& circuit, double percent, std::optional<double> targetShare);
    const CircuitState& circuit() const { return m_circuit; }
    // The range of the curve shown, if any.
    std::optional<SweepRange> sweptRange() const {
        return hasCurve() ? std::optional(curveData().range) : std::nullopt;
    }

    QComboBox* parameterBox() const { return m_parameter; }
    QLineEdit* fromField() const { return m_from; }
    QLineEdit* toField() const { return m_to; }
    QLineEdit* pointsField() const { return m_points; }
    QComboBox* scaleBox() const { return m_scale; }
    QPushButton* calculateButton() const { return m_calculate; }
    CurvePlot* plot() const { return m_plot; }
    QLabel* crossingLabel() const { return m_crossing; }
    QLabel* statusLabel() const { return m_status; }
    SweepService& sweep() const { return m_session.sweep(); }
    RunProgressWindow* progressWindow() const { return m_progress; }
    QAction* saveAction() const { return m_save; }
    QAction* exportAction() const { return m_export; }
    // The sweep's most workers (0: the machine's cores).
    void setSweepWorkers(unsigned workers) { m_workers = workers; }

    // "Calcola": the fields checked, then the sweep started.
    void calculate();
    // The curve shown as the files' picture: at twice the plot's size, with fonts to match.
    Picture picture() const;

  signals:
    // A click on a point whose run completed: the text its field gets (core PointFieldText),
    // and the circuit of that text.
    void pointChosen(const CircuitState& circuit, SweptValue value, const QString& fieldText);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The curve shown: the session's.
    bool hasCurve() const { return m_session.curve().has_value(); }
    const CurveData& curveData() const { return m_session.curve()->data; }
    const CircuitState& sweptCircuit() const { return m_session.curve()->circuit; }
    void prefill();
    void showPoint();
    void finish(bool cancelled);
    void showProgress();
    void updateActions();
    // Whether the curve shown was computed for another circuit, level or goal than the one set.
    bool curveIsPrevious() const;
    // The circuit with the swept value of the curve shown's circuit.
    CircuitState withSweptValueOfTheCurve(CircuitState circuit) const;
    // The title, and the answer, for the circuit set and the curve shown.
    void nameCircuit();
    // What the curve shown is for: "R per E = 10,00 V; ..." (before any curve, the circuit set).
    QString curveCaption() const;
    // The answer of the curve shown at its goal.
    QString crossingText() const;
    std::string csv(CsvDialect dialect) const;

    Session& m_session;
    // The circuit, level and goal the next "Calcola" is for; the curve shown keeps its own.
    CircuitState m_circuit;
    double m_percent = 10;
    std::optional<double> m_targetShare;
    unsigned m_workers = 0;

    QComboBox* m_parameter = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QLineEdit* m_points = nullptr;
    QComboBox* m_scale = nullptr;
    QPushButton* m_calculate = nullptr;
    CurvePlot* m_plot = nullptr;
    QLabel* m_crossing = nullptr;
    QLabel* m_status = nullptr;
    QAction* m_save = nullptr;
    QAction* m_export = nullptr;
    RunProgressWindow* m_progress = nullptr;
    QTimer* m_progressDelay = nullptr;
};

}  // namespace vantelio
