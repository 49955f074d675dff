#pragma once

// The design as the user has it, in one place: the fields of both blocks as typed (with the
// colour that says which the program wrote and no run has taken yet), the result and the goal
// of the last "Calcola C", and the undo stack of what the program writes into the fields. The
// windows show it and change it through its methods, never each other's fields:
//   typing in a field            -> typeDesign / typeVerification (the field's own undo has it)
//   "Dati Esempio", "Calcola C",
//   "Usa questo C", a curve point -> one step of the undo stack each, which Ctrl+Z takes back
//   a run taking the fields      -> markTaken: the field's text turns black
// Each change is told through designFieldChanged, verificationFieldChanged and goalChanged.
// Beside the fields it holds what the waveform window shows (app/shown_runs.h).

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/run_service.h"
#include "app/session_fields.h"
#include "app/shown_runs.h"
#include "app/sweep_service.h"
#include "core/curve/design_sweep.h"
#include "core/design/capacitor_design.h"
#include "core/design/design_target.h"
#include "core/fields/verification_input.h"
#include "core/parts/parts_report.h"

namespace vantelio {

// Views of texts in their order, as the core's readers take them; the texts must outlive them.
template <std::size_t Count>
std::array<std::string_view, Count> ViewsOf(const std::array<std::string, Count>& texts) {
    std::array<std::string_view, Count> views;
    std::copy(texts.begin(), texts.end(), views.begin());
    return views;
}

// The design curve computed last, with the circuit it was computed for (its swept value aside).
struct DesignCurve {
    CircuitState circuit;
    CurveData data;
};

class Session : public QObject {
    Q_OBJECT
  public:
    explicit Session(QObject* parent = nullptr);
    ~Session() override;

    const SessionFields& fields() const { return m_fields; }
    const QString& designText(DesignField field) const {
        return m_fields.design[static_cast<std::size_t>(field)];
    }
    const VerificationEntry& verification(VerificationField field) const {
        return m_fields.verification[static_cast<std::size_t>(field)];
    }
    // The texts as the readers take them, in field order (UTF-8).
    std::array<std::string, kDesignFieldCount> designTexts() const;
    std::array<std::string, kVerificationFieldCount> verificationTexts() const;

    // What the user types. An edit of the share of ton or of the level puts the goal out of
    // date until the next "Calcola C".
    void typeDesign(DesignField field, const QString& text);
    void typeVerification(VerificationField field, const QString& text);
    // A run has taken the field's value.
    void markTaken(VerificationField field);

    // "Dati Esempio": the example's design fields and Rs = 0; the goal is out of date.
    void fillExample();
    // A completed "Calcola C": its result, its goal, and its copy into the verification fields.
    void applyDesign(const DesignTexts& texts);
    // A value the program chose for a verification field ("Usa questo C", a point of the design
    // curve), as its text in the field's form; command names the step for the undo menu.
    void writeVerification(VerificationField field, const QString& text, const QString& command);

    // A design opened or started anew: its fields and goal (a goal of its own, which the windows
    // take as a new one), with no undo steps before them.
    void replaceFields(SessionFields fields);

    // The goal of the last "Calcola C", if any, and whether it is out of date; goalSerial
    // counts the goals set, so that a window takes each goal's level once.
    const std::optional<DesignTarget>& goal() const { return m_fields.goal; }
    bool goalStale() const { return m_fields.goalStale; }
    int goalSerial() const { return m_fields.goalNumber; }
    const QString& designResult() const { return m_fields.designResult; }

    QUndoStack& undoStack() { return m_undo; }

    // What "Componenti e tolleranze" asks; told through partsChanged where it changes.
    const PartsChoice& parts() const { return m_parts; }
    void setParts(const PartsChoice& parts);
    // What that window shows computed, while it shows it (null otherwise): the figures' caption
    // names the tolerances' results of the circuit they draw.
    const std::shared_ptr<const PartsReport>& partsReport() const { return m_partsReport; }
    void setPartsReport(std::shared_ptr<const PartsReport> report) { m_partsReport = std::move(report); }

    // What the waveform window shows: the run shown, its view, the references, the cursors.
    ShownRuns& shown() { return m_shown; }
    const ShownRuns& shown() const { return m_shown; }

    // The design curve, none before the first is started; while its sweep runs, the points done
    // so far.
    const std::optional<DesignCurve>& curve() const { return m_curve; }
    // Starts the curve of a circuit over a range, measured at percent of E against the goal's
    // share of ton (a fraction), if any; workers as SweepService::start takes them. False,
    // the curve before it kept, when no worker could start.
    bool startCurve(const CircuitState& circuit, const SweepRange& range, double percent,
                    std::optional<double> targetShare, std::string_view decimalSeparator, unsigned workers);
    // The workers of the curve's points, and the single run of "Grafici".
    SweepService& sweep() { return m_sweep; }
    RunService& runs() { return m_runs; }
    // Where every run asks for its arrays' memory.
    MemoryBudget& budget() { return m_budget; }
    const RunService& runs() const { return m_runs; }

  signals:
    void designFieldChanged(DesignField field);
    void verificationFieldChanged(VerificationField field);
    // The goal, its freshness or the design's result.
    void goalChanged();
    void partsChanged();
    // A point of the curve is done; the curve's sweep has ended (cancelled: "Annulla" or a
    // closed window stopped it).
    void curvePointDone(std::int32_t k);
    void curveFinished(bool cancelled);

  private:
    class Step;
    // Makes the fields those given, telling each change; the undo steps go through here.
    void restore(const SessionFields& fields);
    void push(const QString& command, const SessionFields& after);

    SessionFields m_fields;
    PartsChoice m_parts;
    std::shared_ptr<const PartsReport> m_partsReport;
    int m_goalsSet = 0;
    QUndoStack m_undo;
    ShownRuns m_shown;
    std::optional<DesignCurve> m_curve;
    // Last: their workers end before what they report to.
    MemoryBudget m_budget;
    RunService m_runs{m_budget};
    SweepService m_sweep;
};

}  // namespace vantelio
