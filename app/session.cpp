/*
 * Keeps the design's fields, turns what the program writes into them into undo steps, and collects
 * the design curve from the sweep's signals. Typing changes m_fields directly; fillExample,
 * applyDesign and writeVerification edit a copy and hand it to push, whose step calls restore to
 * swap the copy in and tell the differences. The curve takes another path: startCurve lays out
 * empty points, and the sweep's signals fill them in.
 */
#include "app/session.h"

#include <QUndoCommand>
#include <utility>

#include "core/text/number_text.h"

namespace vantelio {

// One change the program wrote into the fields: the fields before and after it.
class Session::Step : public QUndoCommand {
  public:
    // Both states are whole copies, not differences, so that a step needs nothing from its
    // neighbours; restore works out which fields have to be told.
    Step(Session& session, const QString& command, SessionFields before, SessionFields after)
        : QUndoCommand(command), m_session(session), m_before(std::move(before)), m_after(std::move(after)) {}
    void undo() override { m_session.restore(m_before); }
    // Runs the first time from within QUndoStack::push, so that the change itself is made here as
    // well as its repetition.
    void redo() override { m_session.restore(m_after); }

  private:
    Session& m_session;
    SessionFields m_before;
    SessionFields m_after;
};

Session::Session(QObject* parent) : QObject(parent) {
    // The curve takes each point its workers report, and all of them once they have ended.
    connect(&m_sweep, &SweepService::pointDone, this, [this](std::int32_t k) {
        // Guards the indexing below: before the first curve there is nothing to fill, and k must
        // fall within the points the curve was laid out with.
        if (!m_curve || k >= static_cast<std::int32_t>(m_curve->data.points.size())) {
            return;
        }
        // A point that "Annulla" stopped was not run: it is not one of the curve's.
        m_curve->data.points[static_cast<std::size_t>(k)] = m_sweep.point(k);
        m_curve->data.present[static_cast<std::size_t>(k)] =
            m_sweep.point(k).status != SimulationStatus::Cancelled;
        emit curvePointDone(k);
    });
    // Takes the whole set again, also after a cancelled sweep: a point without a result, or with a
    // cancelled one, is marked not present. The crossings are set only here; until then the curve
    // has the empty ones from startCurve.
    connect(&m_sweep, &SweepService::finished, this, [this](bool cancelled) {
        if (m_curve) {
            m_curve->data.points = m_sweep.points();
            for (std::int32_t k = 0; k < m_sweep.pointCount(); ++k) {
                m_curve->data.present[static_cast<std::size_t>(k)] =
                    m_sweep.hasPoint(k) && m_sweep.point(k).status != SimulationStatus::Cancelled;
            }
            m_curve->data.crossings = m_sweep.crossings();
        }
        emit curveFinished(cancelled);
    });
}

bool Session::startCurve(const CircuitState& circuit, const SweepRange& range, double percent,
                         std::optional<double> targetShare, std::string_view decimalSeparator,
                         unsigned workers) {
    // Has to succeed before m_curve is replaced, since a refusal must leave the earlier curve
    // whole.
    if (!m_sweep.start(circuit, range, percent, decimalSeparator, workers, targetShare)) {
        return false;
    }
    // The points' values, until their runs report: the workers write the sweep's own points.
    m_curve = DesignCurve{circuit, CurveData{range, PointsNotRun(range),
                                             std::vector<bool>(static_cast<std::size_t>(range.points), false),
                                             targetShare, percent, Crossings{}}};
    return true;
}

Session::~Session() {
    m_undo.clear();  // its steps refer to this session
}

// Text k belongs to the field whose enum value is k, the same index that typeDesign and restore
// use. The texts are copies, so later edits do not reach them.
std::array<std::string, kDesignFieldCount> Session::designTexts() const {
    std::array<std::string, kDesignFieldCount> texts;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        texts[k] = m_fields.design[k].toStdString();
    }
    return texts;
}

std::array<std::string, kVerificationFieldCount> Session::verificationTexts() const {
    std::array<std::string, kVerificationFieldCount> texts;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        texts[k] = m_fields.verification[k].text.toStdString();
    }
    return texts;
}

void Session::typeDesign(DesignField field, const QString& text) {
    QString& held = m_fields.design[static_cast<std::size_t>(field)];
    // An unchanged text ends here without a signal, so that a view which writes back the text it
    // was just told of does not start another round.
    if (held == text) {
        return;
    }
    held = text;
    emit designFieldChanged(field);
    const bool goalField = field == DesignField::OnTimeShare || field == DesignField::LevelPercent;
    // Only the first such edit tells goalChanged. Typing the old value back does not make the goal
    // fresh: after 10, 12 and 10 again it is still stale.
    if (goalField && m_fields.goal && !m_fields.goalStale) {
        m_fields.goalStale = true;
        emit goalChanged();
    }
}

void Session::typeVerification(VerificationField field, const QString& text) {
    VerificationEntry& held = m_fields.verification[static_cast<std::size_t>(field)];
    if (held.text == text) {
        return;
    }
    // The colour is left alone: a blue field typed over stays blue until markTaken or a restored
    // state changes it.
    held.text = text;
    emit verificationFieldChanged(field);
}

// Makes no undo step, and the steps already on the stack keep the colours they recorded: undoing
// and redoing a "Calcola C" turns its fields blue again.
void Session::markTaken(VerificationField field) {
    m_fields.verification[static_cast<std::size_t>(field)].blue = false;
    // Told even where it was black: the field's view shows what the run took.
    emit verificationFieldChanged(field);
}

void Session::fillExample() {
    // Edited as a copy because push needs m_fields still as it was. A second call in a row yields
    // equal fields, and push then adds no step.
    SessionFields after = m_fields;
    const std::pair<DesignField, std::int16_t> example[] = {
        {DesignField::Amplitude, 10},   {DesignField::DutyCycle, 50},    {DesignField::Frequency, 10},
        {DesignField::OnTimeShare, 10}, {DesignField::LevelPercent, 10}, {DesignField::Resistance, 10},
    };
    for (const auto& [field, value] : example) {
        after.design[static_cast<std::size_t>(field)] = QString::fromStdString(FormatInteger(value));
    }
    after.verification[static_cast<std::size_t>(VerificationField::SourceResistance)].text =
        QString::fromStdString(FormatInteger(0));
    // The goal and its number stay, only out of date; with no goal there is nothing to be stale.
    after.goalStale = after.goal.has_value();
    push(QStringLiteral("Dati Esempio"), after);
}

void Session::applyDesign(const DesignTexts& texts) {
    SessionFields after = m_fields;
    after.designResult = QString::fromStdString(texts.capacitanceResult);
    // The goal is built from the share and level as they stand in the fields now, which is why it
    // starts out fresh.
    after.goal = TargetOfDesign(texts, designText(DesignField::OnTimeShare).toStdString(),
                                designText(DesignField::LevelPercent).toStdString());
    after.goalStale = false;
    // The counter never goes back, even when undo restores an older number. If goal 3 is undone to
    // goal 2, the next one is 4, so a number is not used for two goals. The new number also makes
    // push add a step when the texts are all the same.
    after.goalNumber = ++m_goalsSet;
    // The source resistance is not among the copies and keeps its text and colour.
    const std::pair<VerificationField, const std::string*> copies[] = {
        {VerificationField::Amplitude, &texts.amplitude},
        {VerificationField::Frequency, &texts.frequency},
        {VerificationField::DutyCycle, &texts.dutyCycle},
        {VerificationField::Capacitance, &texts.capacitance},
        {VerificationField::Resistance, &texts.resistance},
    };
    for (const auto& [field, text] : copies) {
        after.verification[static_cast<std::size_t>(field)] = {QString::fromStdString(*text), true};
    }
    push(QStringLiteral("Calcola C"), after);
}

void Session::writeVerification(VerificationField field, const QString& text, const QString& command) {
    SessionFields after = m_fields;
    // Writing the text a field already has still makes a step if the field was black, since the
    // colour is part of the comparison in push.
    after.verification[static_cast<std::size_t>(field)] = {text, true};
    push(command, after);
}

namespace {

// The goal itself is not compared: goalNumber changes whenever a goal is set, and stands for it.
bool SameFields(const SessionFields& a, const SessionFields& b) {
    for (std::size_t k = 0; k < kVerificationFieldCount; ++k) {
        if (a.verification[k].text != b.verification[k].text ||
            a.verification[k].blue != b.verification[k].blue) {
            return false;
        }
    }
    return a.design == b.design && a.designResult == b.designResult && a.goalStale == b.goalStale &&
           a.goalNumber == b.goalNumber;
}

}  // namespace

void Session::push(const QString& command, const SessionFields& after) {
    if (SameFields(after, m_fields)) {
        return;  // nothing to take back
    }
    // The stack owns the step and calls its redo at once, which is what changes m_fields.
    // Assigning m_fields before this would make both states equal, and restore would find little
    // to tell.
    m_undo.push(new Step(*this, command, m_fields, after));
}

void Session::setParts(const PartsChoice& parts) {
    if (parts == m_parts) {
        return;
    }
    m_parts = parts;
    emit partsChanged();
}

void Session::replaceFields(SessionFields fields) {
    // Replaces whatever number the caller passed, so that restore sees a different goal and tells
    // goalChanged even if the rest is equal.
    fields.goalNumber = ++m_goalsSet;
    m_undo.clear();
    restore(fields);
}

void Session::restore(const SessionFields& fields) {
    // All fields are in place before the first signal, so a slot that reads other fields sees the
    // new state throughout.
    const SessionFields before = std::exchange(m_fields, fields);
    for (std::size_t k = 0; k < kDesignFieldCount; ++k) {
        if (before.design[k] != m_fields.design[k]) {
            emit designFieldChanged(static_cast<DesignField>(k));
        }
    }
    for (std::size_t k = 0; k < kVerificationFieldCount; ++k) {
        const VerificationEntry& was = before.verification[k];
        const VerificationEntry& now = m_fields.verification[k];
        // A field that is blue now is told even where neither its text nor its colour changed.
        if (was.text != now.text || was.blue != now.blue || now.blue) {
            emit verificationFieldChanged(static_cast<VerificationField>(k));
        }
    }
    if (before.goalNumber != m_fields.goalNumber || before.goalStale != m_fields.goalStale ||
        before.designResult != m_fields.designResult) {
        emit goalChanged();
    }
}

}  // namespace vantelio
