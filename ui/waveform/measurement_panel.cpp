/*
 * Measures the fall and rise times of a run at one threshold level and writes them, with the
 * verdict on the session's goal, into a column of labels. The setters and the text field's two
 * signals only store state; each then calls measure(), which blanks the labels and fills them
 * again from that state. lines() computes no times of its own but reads the label texts back, so
 * it reflects the last measure(). The level in m_percent changes only through setThreshold() or an
 * accepted edit, and both announce it with levelChanged.
 */
#include "ui/waveform/measurement_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "core/fields/threshold_input.h"
#include "core/measure/edge_measurement.h"
#include "core/measure/measurement_verdict.h"
#include "ui/common/decimal_separator.h"
#include "ui/common/figure_text.h"
#include "ui/common/message_box.h"

namespace vantelio {

namespace {

// The measurements of the last period, in the free area below "Min Vo"; a warning about samples
// too coarse to measure, in the free area above "Vi(t)". The last three numbers of a row: its
// role, its slot, its place in the window's focus order.
// clang-format off
constexpr WaveformControlRow kRows[] = {
    {"thresholdCaption", ControlKind::Label, "Soglia", {15360, 7260, 840, 255}, FontRole::Text, Look::Face},
    {"threshold", ControlKind::TextBox, "10", {16200, 7200, 1815, 375}, FontRole::Text, Look::ValueBox,
     "Soglia [% di E]", WaveformWindowRole::Threshold, 0, 4},
    {"thresholdUnit", ControlKind::Label, "[% di E]", {18120, 7260, 780, 255}, FontRole::Text, Look::Face},
    {"fallCaption", ControlKind::Label, "Tempo di discesa:", {15360, 7650, 3495, 240}, FontRole::Text, Look::Face},
    {"fallTime", ControlKind::Label, "", {15360, 7890, 3495, 240}, FontRole::Text, Look::Face, "Tempo di discesa", WaveformWindowRole::FallTime, 0, -1},
    {"fallTarget", ControlKind::Label, "", {15360, 8130, 3495, 240}, FontRole::Text, Look::Face, "Obiettivo", WaveformWindowRole::FallTarget, 0, -1},
    {"fallVerdict", ControlKind::Label, "", {15360, 8370, 3495, 240}, FontRole::Text, Look::Face, "Esito", WaveformWindowRole::FallVerdict, 0, -1},
    {"fallTolerance", ControlKind::Label, "", {15360, 8610, 3495, 420}, FontRole::Plain, Look::Face, "Tolleranza", WaveformWindowRole::FallTolerance, 0, -1},
    {"riseCaption", ControlKind::Label, "Tempo di risalita:", {15360, 9060, 3495, 240}, FontRole::Text, Look::Face},
    {"riseTime", ControlKind::Label, "", {15360, 9300, 3495, 240}, FontRole::Text, Look::Face, "Tempo di risalita", WaveformWindowRole::RiseTime, 0, -1},
    {"samplingWarning", ControlKind::Label, "", {15360, 120, 3495, 1620}, FontRole::Plain, Look::Face, "Avviso sui campioni", WaveformWindowRole::SamplingWarning, 0, -1},
};
// clang-format on

}  // namespace

std::span<const WaveformControlRow> MeasurementPanel::Rows() {
    return kRows;
}

MeasurementPanel::MeasurementPanel(QWidget* form, QObject* parent)
    : QObject(parent), m_parts(MakeControls(form, kRows)) {
    // The values fill Controls in the order of its fields. All but the first are labels, so two
    // swapped rows would compile and show their texts in each other's place.
    m_controls = {ControlOf<QLineEdit>(m_parts, WaveformWindowRole::Threshold),
                  ControlOf<QLabel>(m_parts, WaveformWindowRole::FallTime),
                  ControlOf<QLabel>(m_parts, WaveformWindowRole::FallTarget),
                  ControlOf<QLabel>(m_parts, WaveformWindowRole::FallVerdict),
                  ControlOf<QLabel>(m_parts, WaveformWindowRole::FallTolerance),
                  ControlOf<QLabel>(m_parts, WaveformWindowRole::RiseTime),
                  ControlOf<QLabel>(m_parts, WaveformWindowRole::SamplingWarning)};
    m_controls.fallTolerance->setWordWrap(true);
    m_controls.samplingWarning->setWordWrap(true);
    QPalette warning = m_controls.samplingWarning->palette();
    warning.setColor(QPalette::WindowText, QColor(160, 64, 0));
    m_controls.samplingWarning->setPalette(warning);
    // textEdited comes from the user's typing only, not from setText(), so the texts written by
    // setThreshold() and finished() do not start an edit.
    connect(m_controls.threshold, &QLineEdit::textEdited, this, &MeasurementPanel::edited);
    connect(m_controls.threshold, &QLineEdit::editingFinished, this, &MeasurementPanel::finished);
    measure();
}

void MeasurementPanel::setRun(RunRecord run) {
    m_run = std::move(run);
    // Only a real run ends the note. A null run keeps it, so setNote() and setRun(nullptr) may
    // come in either order and the note still shows.
    if (m_run) {
        m_note.clear();
    }
    measure();
}

void MeasurementPanel::setNote(const QString& note) {
    m_note = note;
    measure();
}

void MeasurementPanel::setGoal(const std::optional<DesignTarget>& goal, bool stale) {
    m_goal = goal;
    m_goalStale = stale;
    measure();
}

void MeasurementPanel::setThreshold(double percent, int designSerial) {
    m_designSerial = designSerial;
    m_percent = percent;
    // A new level from outside ends any edit in progress, and the text typed so far is replaced.
    m_editing = false;
    // Fifteen significant digits give back a decimal level as it was entered: 12.5 reads "12.5"
    // and 0.1 reads "0.1", without the tail of its binary value.
    m_controls.threshold->setText(QString::number(percent, 'g', 15));
    measure();
    // Emitted after measure(), so a receiver that reads threshold() or lines() finds the new level
    // and its results.
    emit levelChanged(m_percent);
}

void MeasurementPanel::edited() {
    // Half a level is not measured: "15" on the way to "150" would show a result for 15.
    m_editing = true;
    // With m_editing set this blanks the results and emits levelShown with no level.
    measure();
}

void MeasurementPanel::finished() {
    if (m_checking) {
        return;  // the message box took the focus
    }
    // Held until the end of the method: a message shown by ReadThreshold can move the focus and
    // raise editingFinished again, and that nested call must not read the same text a second time.
    m_checking = true;
    const std::string utf8 = m_controls.threshold->text().toStdString();
    if (const std::optional<double> percent = ReadThreshold(utf8, CoreShowMessage())) {
        m_percent = *percent;
    } else {
        // Back to the level measured before this editing, whatever was typed on the way.
        m_controls.threshold->setText(QString::number(m_percent, 'g', 15));
    }
    // The edit ends after a refusal too. The field then shows m_percent again, so the results come
    // back for that level.
    m_editing = false;
    measure();
    m_checking = false;
    emit levelChanged(m_percent);
}

void MeasurementPanel::show(QLabel* label, const QString& text) const {
    ShowFigureText(label, text);
}

void MeasurementPanel::measure() {
    QLabel* const all[] = {m_controls.fallTime,      m_controls.fallTarget, m_controls.fallVerdict,
                           m_controls.fallTolerance, m_controls.riseTime,   m_controls.samplingWarning};
    // Everything is blanked first, so the early return below leaves no result of an earlier run or
    // level standing.
    for (QLabel* label : all) {
        show(label, {});
    }
    // Takes away the green or red of the previous verdict; fallTime's palette is never coloured
    // here and serves as the plain one.
    m_controls.fallVerdict->setPalette(m_controls.fallTime->palette());
    // Sent before the early return, so that receivers also learn when no figures are shown.
    emit levelShown(m_run && !m_editing ? std::optional<double>(m_percent) : std::nullopt);
    if (!m_run) {
        // The note shares its label with the sampling warning. The two cannot meet, since the
        // warning needs a run and the note is shown only without one.
        show(m_controls.samplingWarning, m_note);
    }
    if (!m_run || m_editing) {
        return;
    }
    const SimulatedRun& run = *m_run;
    const std::string separator = DecimalSeparator();
    const EdgeTimes times = MeasureEdges(run.Vo, run.N, run.D, run.f, run.E, m_percent);
    const QString fall = QString::fromStdString(EdgeTimeText(times.fall, "ton", separator));
    show(m_controls.fallTime, fall);
    show(m_controls.riseTime, QString::fromStdString(EdgeTimeText(times.rise, "toff", separator)));
    // Collects fall time, target, verdict and tolerance into one sentence for screen readers, set
    // as the description of the fall time's label at the end.
    QString fallDescription = fall;
    if (!m_goal) {
        show(m_controls.fallTarget, QString::fromUtf8(kNoGoalText.data(), kNoGoalText.size()));
        fallDescription += QStringLiteral(" ; ") + m_controls.fallTarget->text();
    } else {
        const DesignGoal goal = GoalOf(*m_goal);
        const TargetVerdict verdict = JudgeFall(times.fall, goal, m_percent, run);
        const QString target = QString::fromStdString(TargetText(goal, separator, m_goalStale));
        const QString said = QString::fromStdString(VerdictText(verdict, goal, separator));
        show(m_controls.fallTarget, target);
        show(m_controls.fallVerdict, said);
        fallDescription += QStringLiteral(" ; ") + target + QStringLiteral(" ; ") + said;
        // At a level other than the goal's the fall is neither met nor missed, so the verdict
        // keeps the plain colour and no tolerance is given. Of the other verdicts, Met is green
        // and the rest are red.
        if (verdict != TargetVerdict::OtherLevel) {
            QPalette palette = m_controls.fallVerdict->palette();
            palette.setColor(QPalette::WindowText,
                             verdict == TargetVerdict::Met ? QColor(0, 128, 0) : QColor(192, 0, 0));
            m_controls.fallVerdict->setPalette(palette);
            const QString tolerance = QString::fromStdString(ToleranceText(run, separator));
            show(m_controls.fallTolerance, tolerance);
            fallDescription += QStringLiteral(" ") + tolerance;
        }
    }
    m_controls.fallTime->setAccessibleDescription(fallDescription);
    // Without advice the label stays blank from the clearing above.
    if (const std::optional<SamplingAdvice> advice = CoarseSampling(run, times)) {
        show(m_controls.samplingWarning, QString::fromStdString(SamplingAdviceText(*advice, separator)));
    }
}

QStringList MeasurementPanel::lines() const {
    QStringList lines;
    if (!m_run) {
        return lines;
    }
    // The number is formatted with a point and then given the separator of the other texts: with a
    // comma, 12.5 becomes "12,5".
    const QString level = QString::number(m_percent, 'g', 15)
                              .replace(QLatin1Char('.'), QString::fromStdString(DecimalSeparator()));
    // One arg() call with three values fills the places in a single pass, so a value that itself
    // contains a percent sign and a digit is not taken for a place.
    lines << QStringLiteral("Soglia: %1 % di E   Tempo di discesa: %2   Tempo di risalita: %3")
                 .arg(level, m_controls.fallTime->text(), m_controls.riseTime->text());
    QStringList verdict;
    // Blank labels are left out, so no separator stands alone. Without a goal the line is just the
    // text that says so, as verdict and tolerance are blank then.
    for (const QLabel* label : {m_controls.fallTarget, m_controls.fallVerdict, m_controls.fallTolerance}) {
        if (!label->text().isEmpty()) {
            verdict << label->text();
        }
    }
    if (!verdict.isEmpty()) {
        lines << verdict.join(QStringLiteral(" ; "));
    }
    if (!m_controls.samplingWarning->text().isEmpty()) {
        lines << m_controls.samplingWarning->text();
    }
    return lines;
}

}  // namespace vantelio
