#include "ui/verification_run.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <string>

#include "core/number_text.h"
#include "core/verification_input.h"
#include "core/waveform_extrema.h"
#include "ui/decimal_separator.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/message_box.h"
#include "ui/plot_area.h"
#include "ui/waveform_window.h"

namespace vantelio {
namespace {

// The names of the verification fields, in VerificationField order.
constexpr const char* kFieldNames[kVerificationFieldCount] = {"Text7",  "Text8",  "Text12", "Text9", "Text11",
                                                              "Text10", "Text13", "Text14", "Text15"};

// The busy cursor while a run holds the interface; restored however the run ends.
class BusyCursor {
  public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { release(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    void release() {
        if (m_active) {
            m_active = false;
            QApplication::restoreOverrideCursor();
        }
    }

  private:
    bool m_active = true;
};

std::uint64_t& MaxSteps() {
    static std::uint64_t steps = kDefaultMaxSteps;
    return steps;
}

std::uint64_t& MaxArrayBytes() {
    static std::uint64_t bytes = 0;
    return bytes;
}

QString Sci(double value) {
    return QString::fromStdString(FormatNumber(value, NumberPattern::Scientific2, DecimalSeparator()));
}

}  // namespace

void SetMaxSimulationSteps(std::uint64_t steps) {
    MaxSteps() = steps;
}

void SetMaxArrayBytes(std::uint64_t bytes) {
    MaxArrayBytes() = bytes;
}

PlotOutcome PlotWaveforms(WaveformWindow& window, CircuitState& state, TraceMode mode) {
    window.show();
    PlotOutcome outcome;
    {
        PlotArea::Drawing drawing(*window.plotArea());
        DrawTicksAndZeroLines(drawing);
    }
    SimulationOptions options;
    options.maxSteps = MaxSteps();
    options.memoryLimitBytes = MaxArrayBytes();
    outcome.simulation = SimulatePeriods(state, options);
    if (outcome.simulation.status != SimulationStatus::Completed) {
        outcome.status = PlotStatus::SimulationStopped;
        return outcome;
    }
    FindMaxAbsVo(state);
    FindMaxAbsVi(state);
    FindMinVo(state);
    PlotArea::Drawing drawing(*window.plotArea());
    const TraceOutcome traces = DrawTraces(drawing, state, mode);
    outcome.usedColumns = traces.usedColumns;
    switch (traces.status) {
        case TraceStatus::Completed:
            break;
        case TraceStatus::ZeroExtremum:
            outcome.status = PlotStatus::ZeroExtremum;
            break;
        case TraceStatus::CoordinateOverflow:
            outcome.status = PlotStatus::CoordinateOverflow;
            break;
    }
    return outcome;
}

QString StopMessage(const PlotOutcome& outcome, const CircuitState& s) {
    const QString stopped = QStringLiteral("La simulazione si è fermata: ");
    switch (outcome.status) {
        case PlotStatus::Completed:
            return {};
        case PlotStatus::ZeroExtremum:
            return QStringLiteral(
                "Le forme d'onda simulate sono tutte nulle (Max Vi o Max Vo vale 0): non c'è niente da "
                "disegnare. Nella parte alta dell'impulso ci sono troppo pochi campioni (N x D deve valere "
                "almeno 1,5): aumenta il numero dei campioni N o il duty cycle D.");
        case PlotStatus::CoordinateOverflow:
            return QStringLiteral(
                "Il disegno si è fermato: le tensioni simulate sono troppo grandi per essere disegnate. "
                "Scrivi un valore di E più piccolo.");
        case PlotStatus::SimulationStopped:
            break;
    }
    const SimulationOutcome& sim = outcome.simulation;
    switch (sim.status) {
        case SimulationStatus::Completed:
            return {};
        case SimulationStatus::InvalidSampleCount:
            return stopped + QStringLiteral("il numero dei campioni N deve essere almeno 1.");
        case SimulationStatus::SampleCountTooLarge:
            return stopped +
                   QStringLiteral("il numero dei campioni N è troppo grande. Scrivi un N più piccolo.");
        case SimulationStatus::NonFiniteTimeStep:
            return stopped + QStringLiteral(
                                 "il passo di calcolo Dt = (1 / f) / N non è un numero rappresentabile. "
                                 "Controlla la frequenza f e il numero dei campioni N.");
        case SimulationStatus::NonFiniteOnCount:
        case SimulationStatus::NonFiniteOffStart:
        case SimulationStatus::PhaseOutOfRange:
            return stopped + QStringLiteral(
                                 "il numero dei campioni della parte alta dell'impulso (N x D) non è valido. "
                                 "Controlla il duty cycle D e il numero dei campioni N.");
        case SimulationStatus::ArraysTooLarge:
            return stopped + QStringLiteral(
                                 "con N = %1 campioni per periodo servirebbero %2 MB di memoria, più di "
                                 "quanta ne può usare (%3 MB). Scrivi un N più piccolo.")
                                 .arg(s.N)
                                 .arg((static_cast<double>(s.N) + 2) * 24 / 1e6, 0, 'f', 0)
                                 .arg(static_cast<double>(MaxArrayBytes() != 0 ? MaxArrayBytes()
                                                                               : DefaultMemoryLimitBytes()) /
                                          1e6,
                                      0, 'f', 0);
        case SimulationStatus::AllocationFailed:
            return stopped + QStringLiteral(
                                 "non c'è abbastanza memoria per N = %1 campioni per periodo. Scrivi un N "
                                 "più piccolo.")
                                 .arg(s.N);
        case SimulationStatus::WorkLimitExceeded:
            return stopped +
                   QStringLiteral(
                       "dopo %1 periodi, perché N x NI = %2 passi di calcolo richiederebbero troppo "
                       "tempo (al massimo %3 passi). Riduci il numero dei campioni N o quello "
                       "delle iterazioni NI.")
                       .arg(sim.periodsRun)
                       .arg(static_cast<double>(s.N) * s.NI, 0, 'g', 3)
                       .arg(MaxSteps());
        case SimulationStatus::NonFiniteVc:
        case SimulationStatus::NonFiniteVo:
            break;
    }
    const double t = (s.Rs + s.R) * s.C;
    if (!std::isfinite(t) || t == 0) {
        return stopped + QStringLiteral(
                             "la costante di tempo (Rs + R) x C non è rappresentabile con questi valori. "
                             "Controlla R, Rs e C.");
    }
    const double ratio = s.Dt / t;
    if (ratio >= 2 || !std::isfinite(ratio)) {
        return stopped + QStringLiteral(
                             "al periodo %1 le tensioni sono cresciute oltre ogni limite, perché il passo di "
                             "calcolo è troppo lungo rispetto alla costante di tempo: Dt / ((Rs + R) x C) = "
                             "%2, e deve essere minore di 2. Aumenta il numero dei campioni N.")
                             .arg(sim.period)
                             .arg(Sci(ratio));
    }
    return stopped + QStringLiteral(
                         "al periodo %1 le tensioni sono diventate troppo grandi per essere rappresentate. "
                         "Scrivi un valore di E più piccolo.")
                         .arg(sim.period);
}

void RunVerification(MainWindow& form1, CircuitState& state, QPointer<WaveformWindow>& form2) {
    // Stages 1 to 3: the fields, their checks and the counts.
    std::array<std::string, kVerificationFieldCount> texts;
    std::array<std::string_view, kVerificationFieldCount> views;
    for (std::size_t k = 0; k < kVerificationFieldCount; ++k) {
        texts[k] = form1.textBox(kFieldNames[k])->text().toStdString();
        views[k] = texts[k];
    }
    const VerificationOutcome input =
        ReadVerificationFields(state, views, CoreShowMessage(), [&form1](VerificationField field) {
            SetTextColour(form1.textBox(kFieldNames[static_cast<std::size_t>(field)]), colours::kBlackText);
        });
    if (input.status != VerificationStatus::Accepted) {
        return;
    }

    // Stage 4: the window, created on use, on a cleared plot area.
    if (form2.isNull()) {
        form2 = new WaveformWindow(state);
    }
    form2->plotArea()->clear();
    BusyCursor busy;
    const PlotOutcome outcome = PlotWaveforms(*form2, state);
    busy.release();
    if (outcome.status != PlotStatus::Completed) {
        ShowMessage(StopMessage(outcome, state));
        return;
    }

    // Stage 5: the results, in the user's decimal separator.
    const std::string separator = DecimalSeparator();
    form2->label("Label2")->setText(
        QString::fromStdString(FormatNumber(state.MaxVo, NumberPattern::Scientific3, separator)));
    form2->label("Label3")->setText(
        QString::fromStdString(FormatNumber(state.MinVo, NumberPattern::Scientific3, separator)));
}

}  // namespace vantelio
