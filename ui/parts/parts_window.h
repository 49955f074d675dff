#pragma once

// "Componenti e tolleranze": the parts one can buy for the circuit of the verification fields.
// Around the C that meets the goal with the fields' Rs, and around the fields' R, the nearest
// standard values of the series chosen, each with its exact steady fall as a share of ton and
// the verdict against the goal (the exact solution's: a run's verdict stays the measured one),
// and "Usa", which writes the value into its field in blue; the nearest pair of E12 capacitors
// in parallel. Then the tolerances of C, R and Rs: the worst case at the corners of the box, and
// a Monte Carlo of drawn circuits off the interface thread (Esc stops it). While it is shown, the
// window follows the session's fields and goal and its own questions: each change computes the
// rows and the worst case at once and starts the draws again, the newest change stopping the
// draws of an older one.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "app/run_series.h"
#include "app/session_fields.h"
#include "core/fields/circuit_state.h"
#include "core/parallel/worker_pool.h"
#include "core/parts/part_tolerances.h"
#include "core/parts/parts_report.h"
#include "core/parts/standard_values.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace vantelio {
class HistogramView;
}

namespace vantelio {

class Session;

class PartsWindow : public QWidget {
    Q_OBJECT
  public:
    // The column of the values' table with the "Usa" buttons.
    static constexpr int kUseColumn = 6;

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
    QPushButton* keepExtremesButton() const { return m_keepExtremes; }
    // "Esporta dati..." (Ctrl+E) and "Salva immagine..." (Ctrl+Alt+S): the results shown.
    QAction* exportAction() const { return m_export; }
    QAction* savePictureAction() const { return m_save; }
    QLabel* extremesLabel() const { return m_extremes; }
    bool simulatingExtremes() const { return m_extremeRuns != nullptr && m_extremeRuns->inProgress(); }
    HistogramView* histogram() const { return m_histogram; }
    bool drawing() const { return m_worker.joinable(); }

    // The rows again, for the session's fields and goal as they are now.
    void refresh();
    // "Calcola": the tolerances read and checked (a box names the first field that is wrong), the
    // worst case, then the draws off the thread.
    void calculate();
    // Esc: the draws stop at their next block, and what they did is shown; the runs of the
    // extremes stop, and none is kept.
    void cancel();
    // "Tieni gli estremi": the circuits of the worst case's lowest and highest fall simulated as
    // "Grafici" would, and kept as references beside the run shown, both or neither.
    void keepExtremes();
    // Where the extremes go: the waveform window's references; false where they were not kept.
    using ReferenceKeeper = std::function<bool(const std::vector<RunRecord>&)>;
    void setReferenceKeeper(ReferenceKeeper keeper) { m_keeper = std::move(keeper); }
    // What it shows computed.
    const PartsReport& report() const { return m_report; }

  signals:
    // A Monte Carlo has ended, shown or stopped by Esc (not one that a newer change replaced).
    void drawsFinished();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    Q_INVOKABLE void showDraws();
    // A change of what the results answer: computed again while shown, on the next show otherwise.
    void follow();
    // The worst case now and the draws started (or queued behind the ones in flight); asked says
    // whether a command asked, so that a problem is told in a box.
    void compute(bool asked);
    void startDraws();
    void extremesEnded(bool completed, const std::vector<RunRecord>& runs, const SimulationOutcome& failed);
    // The places the references have left, and what is said where they are fewer than two.
    QString noPlacesForTheExtremes() const;
    // The tolerances, draws and seed as typed, or the first field's problem.
    struct Questions {
        std::array<double, 3> tolerances{};
        qlonglong draws = 0;
        qulonglong seed = 0;
        QString problem;
        QLineEdit* field = nullptr;
    };
    Questions readQuestions() const;
    // The controls from the session's choice, and the choice from the controls.
    void showChoice();
    void keepChoice();
    PartsChoice shownChoice() const;
    // The circuit of the verification fields, where they read as a run would take them.
    std::optional<CircuitState> circuit() const;
    // A row of a series' value of C or R, judged against the goal.
    void addRow(const StandardValueRow& value, const PartsGoal& goal);
    PartsGoal goal() const;
    // The results into the session while shown, for the figures' caption.
    void publish();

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
    QPushButton* m_keepExtremes = nullptr;
    QAction* m_export = nullptr;
    QAction* m_save = nullptr;
    QLabel* m_extremes = nullptr;
    ReferenceKeeper m_keeper;
    std::unique_ptr<RunSeries> m_extremeRuns;
    WorstCase m_extremeCase;   // the worst case whose circuits run
    QTimer* m_busy = nullptr;  // says the draws are running, once they take longer than a glance
    // The draws in flight: their input, their result once the worker has written it; the input
    // of a newer change, which starts once they have stopped.
    MonteCarloInput m_input;
    MonteCarloResult m_result;
    std::optional<MonteCarloInput> m_next;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    std::unique_ptr<WorkerPool> m_pool;  // started at the first draws, outlives the worker
    std::jthread m_worker;
    bool m_showingChoice = false;
    bool m_stale = true;
    PartsReport
        m_report;  // what the window shows computed  // the results do not answer the questions as they stand
};

}  // namespace vantelio
