/*
 * Gathers into one ReportSource what the report shows, reading the session first and then the
 * waveform window. The session gives the goal, the design texts, the verification texts, the parts
 * and the curve. Where the window has a run, the run's own field texts then replace the session's,
 * and its figure, references, cursors and measurements are added. Without a window or a run those
 * stay empty, and the level keeps its default.
 */
#include "ui/report/report_source.h"

#include <QFileInfo>
#include <QLocale>

#include "app/session.h"
#include "core/fields/field_table.h"
#include "core/text/number_text.h"
#include "core/text/parts_caption.h"
#include "ui/common/decimal_separator.h"
#include "ui/waveform/comparison_strip.h"
#include "ui/waveform/measurement_panel.h"
#include "ui/waveform/plot_view.h"
#include "ui/waveform/waveform_window.h"

namespace vantelio {

ReportSource CollectReport(const Session& session, WaveformWindow* waveforms, const QString& projectPath,
                           const QDateTime& when) {
    ReportSource source;
    source.projectName = projectPath.isEmpty() ? QString() : QFileInfo(projectPath).fileName();
    // The locale is fixed, so the month's name is Italian whatever the system's language.
    source.date =
        QLocale(QLocale::Italian, QLocale::Italy).toString(when, QStringLiteral("d MMMM yyyy, HH:mm"));
    const std::string separator = DecimalSeparator();
    source.designResult = session.designResult();
    source.goal = session.goal();
    source.goalStale = session.goalStale();
    if (const std::optional<DesignTarget>& goal = session.goal()) {
        // The design the goal and its C come from, whatever has been typed since.
        // The goal holds E, D, f and R in SI units, its share and level as the fields' numbers.
        const std::array<double, kDesignFieldCount> values = {
            InFieldUnit(Quantity::Amplitude, goal->E),
            InFieldUnit(Quantity::DutyCycle, goal->D),
            InFieldUnit(Quantity::Frequency, goal->f),
            goal->onTimeShare,
            goal->levelPercent,
            InFieldUnit(Quantity::Resistance, goal->R),
        };
        // The values above must stand in the order of DesignField, because the other branch fills
        // the same slots by casting k to it. Fifteen significant digits drop the noise of a unit
        // conversion: 0.30000000000000004 rounds to 0.3.
        for (std::size_t k = 0; k < kDesignFieldCount; ++k) {
            source.design[k] =
                QString::fromStdString(FormatDigits(values[k], Digits::Significant, 15, separator));
        }
    } else {
        for (std::size_t k = 0; k < kDesignFieldCount; ++k) {
            source.design[k] = session.designText(static_cast<DesignField>(k));
        }
    }
    for (std::size_t k = 0; k < kVerificationFieldCount; ++k) {
        source.verification[k] = session.verification(static_cast<VerificationField>(k)).text;
    }
    if (waveforms != nullptr && waveforms->run() != nullptr) {
        // The whole axis, whatever part of it the window shows.
        FigureSource figure = waveforms->figure(WaveformWindow::FigureAxis::Whole);
        // The circuit is the run's: its own field texts, not those typed since.
        const auto& texts = figure.run->fieldTexts;
        // A field the run recorded as empty keeps the session's text set above.
        for (std::size_t k = 0; k < kVerificationFieldCount; ++k) {
            if (!texts[k].empty()) {
                source.verification[k] = QString::fromStdString(texts[k]);
            }
        }
        for (const LegendRow& row : figure.legend) {
            source.references << QStringLiteral("Riferimento: ") + row.text;
        }
        // One cursor with a sample is enough to ask the strip for its texts; empty ones are left
        // out.
        if (waveforms->plotView()->cursorSample(CursorName::A) ||
            waveforms->plotView()->cursorSample(CursorName::B)) {
            for (const QString& text : waveforms->comparisonStrip()->cursorTexts()) {
                if (!text.isEmpty()) {
                    source.cursors << text;
                }
            }
        }
        source.level = waveforms->measurements()->threshold();
        // The rows take the goal as a DesignGoal, or none where the session has no goal.
        const std::optional<DesignGoal> goal =
            session.goal() ? std::optional<DesignGoal>(GoalOf(*session.goal())) : std::nullopt;
        source.figures = RunFigureRows(*figure.run, source.level, goal, session.goalStale(), separator);
        // Moved last, since the legend and the run read above belong to this figure.
        source.figure = std::move(figure);
    }
    const auto append = [](QStringList& to, const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            to << QString::fromStdString(line);
        }
    };
    // Standard values and tolerances are independent: either may be present without the other, and
    // the values' lines come first.
    if (const std::shared_ptr<const PartsReport>& parts = session.partsReport()) {
        if (parts->values) {
            append(source.parts, StandardValuesLines(*parts->values, separator));
        }
        if (parts->tolerances) {
            append(source.parts, TolerancesCaption(*parts->tolerances, separator));
        }
    }
    if (const std::optional<DesignCurve>& curve = session.curve()) {
        const SweepRange& range = curve->data.range;
        // The first arg() fills %1 with the count; the second puts both ends into %2 and %3 in one
        // pass, each written as a value of the quantity swept.
        source.curve << QStringLiteral("%1 punti da %2 a %3")
                            .arg(range.points)
                            .arg(QString::fromStdString(ValueText(range.value, range.from, separator)),
                                 QString::fromStdString(ValueText(range.value, range.to, separator)));
        source.curve << QString::fromStdString(CrossingsText(range.value, curve->data.crossings, separator));
    }
    return source;
}

}  // namespace vantelio
