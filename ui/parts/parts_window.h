#pragma once

// "Componenti e tolleranze": the parts one can buy for the circuit of the verification fields.
// Around the C that meets the goal with the fields' Rs, and around the fields' R, the nearest
// standard values of the series chosen, each with its exact steady fall as a share of ton and
// the verdict against the goal (the exact solution's: a run's verdict stays the measured one),
// and "Usa", which writes the value into its field in blue; the nearest pair of E12 capacitors
// in parallel. Then the tolerances of C, R and Rs: the worst case at the corners of the box, and
// a Monte Carlo of drawn circuits off the interface thread (Esc stops it). The window follows
// the session's fields and goal.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "core/fields/circuit_state.h"
#include "core/parts/part_tolerances.h"
#include "core/parts/standard_values.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vantelio {
class HistogramView;
}

namespace vantelio {

class Session;

class PartsWindow : public QWidget {
    Q_OBJECT
  public:
    explicit PartsWindow(Session& session, QWidget* parent = nullptr);
    ~PartsWindow() override;

    QTableWidget* valuesTable() const { return m_values; }
    QCheckBox* seriesBox(Series series) const { return m_series[static_cast<std::size_t>(series)]; }
    QLineEdit* toleranceField(int k) const { return m_tolerances[static_cast<std::size_t>(k)]; }
    QComboBox* spreadBox() const { return m_spread; }
    QLineEdit* drawsField() const { return m_draws; }
    QLineEdit* seedField() const { return m_seed; }
    QPushButton* calculateButton() const { return m_calculate; }
    QLabel* pairLabel() const { return m_pair; }
    QLabel* worstCaseLabel() const { return m_worst; }
    QLabel* problemLabel() const { return m_problem; }
    QLabel* monteCarloLabel() const { return m_monteCarlo; }
    HistogramView* histogram() const { return m_histogram; }
    bool drawing() const { return m_worker.joinable(); }

    // The rows again, for the session's fields and goal as they are now.
    void refresh();
    // "Calcola": the tolerances read and checked, the worst case, then the draws off the thread.
    void calculate();
    // Esc: the draws stop at their next block.
    void cancel();

  signals:
    // A Monte Carlo has ended (shown, or stopped).
    void drawsFinished();

  private:
    Q_INVOKABLE void showDraws();
    // The tolerances, draws and seed as typed, or the first field's problem.
    struct Questions {
        std::array<double, 3> tolerances{};
        qlonglong draws = 0;
        qulonglong seed = 0;
        QString problem;
        QLineEdit* field = nullptr;
    };
    Questions readQuestions() const;
    void showProblem();
    // The controls from the session's choice, and the choice from the controls.
    void showChoice();
    void keepChoice();
    // The circuit of the verification fields, where they read as a run would take them.
    std::optional<CircuitState> circuit() const;
    // A row of a series' value of C (capacitance) or R, in the circuit of the fields.
    void addRow(Series series, bool capacitance, double value, const CircuitState& circuit);

    Session& m_session;
    std::array<QCheckBox*, 6> m_series{};
    QLabel* m_goal = nullptr;
    QTableWidget* m_values = nullptr;
    QLabel* m_pair = nullptr;
    std::array<QLineEdit*, 3> m_tolerances{};
    QComboBox* m_spread = nullptr;
    QLineEdit* m_draws = nullptr;
    QLineEdit* m_seed = nullptr;
    QPushButton* m_calculate = nullptr;
    QLabel* m_problem = nullptr;
    QLabel* m_worst = nullptr;
    QLabel* m_monteCarlo = nullptr;
    HistogramView* m_histogram = nullptr;
    // The draws in flight: their input, their result once the worker has written it.
    MonteCarloInput m_input;
    MonteCarloResult m_result;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    std::jthread m_worker;
    bool m_showingChoice = false;
};

}  // namespace vantelio
