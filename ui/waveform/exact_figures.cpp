#include "ui/waveform/exact_figures.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "core/exact/exact_deviation.h"
#include "core/exact/target_capacitance.h"
#include "core/fields/field_table.h"
#include "core/measure/edge_measurement.h"
#include "core/text/number_text.h"
#include "ui/common/decimal_separator.h"

namespace vantelio {
namespace {

// The figures' names: each label's accessible name, and the start of its text.
const QString kFallName = QStringLiteral("Tempo di discesa esatto");
const QString kRiseName = QStringLiteral("Tempo di risalita esatto");
const QString kDeviationName = QStringLiteral("Scarto dalla soluzione esatta");
const QString kTauName = QStringLiteral("Costante di tempo");
const QString kTargetName = QStringLiteral("C per l'obiettivo con Rs");

QString Percent(double volts, double e, const std::string& separator) {
    return QString::fromStdString(FormatNumber(volts / e * 100, NumberPattern::Fixed2, separator)) +
           QStringLiteral(" % di E");
}

// The largest deviation and where it comes from: the stepping, or the edge's place by index (or
// the sample no step writes); then the N whose run stays under 1 % of E.
QString DeviationText(const ExactDeviation& deviation, double e, const std::string& separator) {
    QString text =
        QString::fromStdString(FormatNumber(deviation.volts, NumberPattern::Scientific2, separator)) +
        QStringLiteral(" V = ") + Percent(deviation.volts, e, separator);
    if (deviation.edgeVolts > deviation.steppingVolts && deviation.edgeSample > 0) {
        text += deviation.edgeSample == deviation.unwrittenSample
                    ? QStringLiteral(" al campione %1, mai scritto (N x D a metà)").arg(deviation.edgeSample)
                    : QStringLiteral(" al campione %1 del fronte, fuori fase per tempo")
                          .arg(deviation.edgeSample);
        text += QStringLiteral("; passo: ") + Percent(deviation.steppingVolts, e, separator);
    } else if (deviation.unwrittenSample > 0) {
        text += QStringLiteral("; campione %1 mai scritto").arg(deviation.unwrittenSample);
    }
    if (deviation.underOnePercent > 0) {
        text += QStringLiteral("; sotto l'1 % di E con N = %1").arg(deviation.underOnePercent);
    } else if (deviation.adviceSearched) {
        text += QStringLiteral("; nessun N trovato sotto l'1 % di E");
    }
    return text;
}

// As much of a text as a word-wrapped label's rectangle holds, words cut at the end with "…".
QString FittedLines(const QLabel& label, const QString& text) {
    const QRect room = label.contentsRect();
    const auto fits = [&](const QString& candidate) {
        return label.fontMetrics().boundingRect(room, Qt::TextWordWrap, candidate).height() <= room.height();
    };
    if (room.isEmpty() || fits(text)) {
        return text;
    }
    QStringList words = text.split(QLatin1Char(' '));
    while (words.size() > 1) {
        words.removeLast();
        const QString shortened = words.join(QLatin1Char(' ')) + QStringLiteral(" …");
        if (fits(shortened)) {
            return shortened;
        }
    }
    return text;
}

// Two significant digits, "0,046": the step ratio is read against 0.2 and 2.
QString Ratio(double value, const std::string& separator) {
    return QString::fromStdString(FormatDigits(value, Digits::Significant, 2, separator));
}

// "Soluzione esatta", and the figures between it and "Vo(t)"; where the window is too low for
// them, they follow the measurements below in the column's scroll. The last three numbers of a row: its role,
// its slot (the figures in their order), its place in the window's focus order.
// clang-format off
constexpr WaveformControlRow kRows[] = {
    {"exactCurve", ControlKind::CheckBox, "Soluzione &esatta", {15360, 2280, 2280, 300}, FontRole::Text, Look::Face, nullptr, WaveformWindowRole::ExactCurve, 0, 3},
    {"tuning", ControlKind::CheckBox, "&Regola", {17700, 2280, 1155, 300}, FontRole::Text, Look::Face, nullptr, WaveformWindowRole::Tuning, 0, 4},
    {"exactFall", ControlKind::Label, "", {15360, 2640, 3495, 420}, FontRole::Plain, Look::Face, nullptr, WaveformWindowRole::ExactFigure, 0, -1},
    {"exactRise", ControlKind::Label, "", {15360, 3060, 3495, 420}, FontRole::Plain, Look::Face, nullptr, WaveformWindowRole::ExactFigure, 1, -1},
    {"exactDeviation", ControlKind::Label, "", {15360, 3480, 3495, 630}, FontRole::Plain, Look::Face, nullptr, WaveformWindowRole::ExactFigure, 2, -1},
    {"timeConstant", ControlKind::Label, "", {15360, 4110, 3495, 420}, FontRole::Plain, Look::Face, nullptr, WaveformWindowRole::ExactFigure, 3, -1},
    {"targetCapacitance", ControlKind::Label, "", {15360, 4530, 2280, 630}, FontRole::Plain, Look::Face, nullptr, WaveformWindowRole::ExactFigure, 4, -1},
    {"useCapacitance", ControlKind::Button, "&Usa questo C", {17700, 4560, 1155, 345}, FontRole::Text, Look::Verification, nullptr, WaveformWindowRole::UseCapacitance, 0, 5},
};
// clang-format on

}  // namespace

std::span<const WaveformControlRow> ExactFigures::Rows() {
    return kRows;
}

QLabel* ExactFigures::figure(int k) const {
    return std::array<QLabel*, 5>{m_controls.fall, m_controls.rise, m_controls.deviation,
                                  m_controls.timeConstant, m_controls.targetCapacitance}
        .at(static_cast<std::size_t>(k));
}

QString ExactFigures::wholeText(int k) const {
    return figure(k)->toolTip();  // each figure's tooltip is its whole text
}

ExactFigures::ExactFigures(QWidget* form, QObject* parent)
    : QObject(parent), m_parts(MakeControls(form, kRows)) {
    const auto figureLabel = [this](int k) {
        return ControlOf<QLabel>(m_parts, WaveformWindowRole::ExactFigure, k);
    };
    m_controls = {figureLabel(0), figureLabel(1),
                  figureLabel(2), figureLabel(3),
                  figureLabel(4), ControlOf<QPushButton>(m_parts, WaveformWindowRole::UseCapacitance)};
    m_exactCurve = ControlOf<QCheckBox>(m_parts, WaveformWindowRole::ExactCurve);
    m_exactCurve->setChecked(true);
    m_tuning = ControlOf<QCheckBox>(m_parts, WaveformWindowRole::Tuning);
    m_tuning->setToolTip(
        QStringLiteral("Cursori per variare C, R, Rs, f e D e vedere il grafico seguirli (Ctrl+G)"));
    for (QLabel* label : {m_controls.fall, m_controls.rise, m_controls.deviation, m_controls.timeConstant,
                          m_controls.targetCapacitance}) {
        label->setWordWrap(true);
    }
    m_controls.fall->setAccessibleName(kFallName);
    m_controls.rise->setAccessibleName(kRiseName);
    m_controls.deviation->setAccessibleName(kDeviationName);
    m_controls.timeConstant->setAccessibleName(kTauName);
    m_controls.targetCapacitance->setAccessibleName(kTargetName);
    connect(m_controls.useCapacitance, &QPushButton::clicked, this, [this] {
        if (m_capacitance > 0) {
            emit capacitanceChosen(
                QString::fromStdString(FormatForField(InFieldUnit(Quantity::Capacitance, m_capacitance))));
        }
    });
    update();
}

void ExactFigures::setGoal(const std::optional<DesignTarget>& goal) {
    m_goal = goal;
    update();
}

void ExactFigures::setRun(RunRecord run) {
    m_run = std::move(run);
    m_deviation.reset();
    if (m_run) {
        m_deviation = m_run->exactDeviation ? *m_run->exactDeviation : DeviationFromExact(*m_run);
    }
    update();
}

void ExactFigures::setLevel(std::optional<double> percent) {
    m_level = percent;
    update();
}

void ExactFigures::show(QLabel* label, const QString& name, const QString& figure) {
    label->setText(figure.isEmpty() ? QString() : name + QStringLiteral(": ") + figure);
    label->setAccessibleDescription(figure);
    // The whole figure also where the label is too small for its lines.
    label->setToolTip(label->text());
}

void ExactFigures::update() {
    m_capacitance = 0;
    m_controls.useCapacitance->setVisible(false);
    if (!m_run) {
        for (QLabel* label : {m_controls.fall, m_controls.rise, m_controls.deviation, m_controls.timeConstant,
                              m_controls.targetCapacitance}) {
            show(label, {}, {});
        }
        return;
    }
    const SimulatedRun& run = *m_run;
    const std::string separator = DecimalSeparator();
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    const ExactSolution exact(run, run.NI);
    if (m_level) {
        show(m_controls.fall, kFallName,
             text(EdgeTimeText(EdgeTimeOf(exact.fallTime(*m_level), exact.ton()), "ton", separator)));
        show(m_controls.rise, kRiseName,
             text(EdgeTimeText(EdgeTimeOf(exact.riseTime(*m_level), exact.toff()), "toff", separator)));
    } else {
        show(m_controls.fall, {}, {});
        show(m_controls.rise, {}, {});
    }
    if (m_deviation) {
        show(m_controls.deviation, kDeviationName, DeviationText(*m_deviation, run.E, separator));
    }
    show(m_controls.timeConstant, kTauName,
         QStringLiteral("tau = (R + Rs) x C = %1 usec ; Dt / tau = %2")
             .arg(QString::fromStdString(FormatTwoDecimalsOrScientific(exact.tau() * 1e6, separator)),
                  Ratio(run.Dt / exact.tau(), separator)));
    if (!m_goal) {
        show(m_controls.targetCapacitance, {}, {});
        return;
    }
    // The design's share of ton and level, with the run's circuit: its Rs above all.
    const TargetCapacitance target = CapacitanceForTarget(run, m_goal->onTimeShare, m_goal->levelPercent);
    const QString figure = text(TargetCapacitanceText(target, run, m_goal->levelPercent, separator));
    if (target.reachable) {
        show(m_controls.targetCapacitance, kTargetName, figure);
        m_capacitance = target.capacitance;
        m_controls.useCapacitance->setVisible(true);
    } else {
        // The sentence as far as the label's lines hold it, whole in its tooltip and description.
        QLabel* label = m_controls.targetCapacitance;
        label->setText(FittedLines(*label, figure));
        label->setToolTip(figure);
        label->setAccessibleDescription(figure);
    }
}

}  // namespace vantelio
