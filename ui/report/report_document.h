#pragma once

// The lab report: one A4 document with the circuit and its values, the goal and the design's
// equation with its numbers, the verification fields, the waveform figure of the run shown
// (whole, and zoomed on its first falling edge with the level), the table of its figures, the
// references and cursors, the parts' results and the design curve where computed, and a foot on
// every page with its number and the program's name and version. Text is drawn as text and the
// figures as vectors, so that a PDF of it is searchable and prints sharply. The same source gives
// the same pages; only the date it carries changes.

#include <QByteArray>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/design/design_target.h"
#include "core/fields/field_ids.h"
#include "core/report/report_figures.h"
#include "ui/waveform/figure.h"

class QWidget;

namespace vantelio {

struct ReportSource {
    QString projectName;                            // the project's file name; empty where it was never saved
    QString date;                                   // as the title shows it
    std::array<QString, kDesignFieldCount> design;  // those of the goal's design, if there is one
    QString designResult;                           // the C of the last "Calcola C", as its label shows it
    std::optional<DesignTarget> goal;
    bool goalStale = false;
    std::array<QString, kVerificationFieldCount> verification;
    std::optional<FigureSource> figure;  // the run shown on its whole axis; none without a run
    double level = 10;                   // the measurements' level, in % of E
    std::vector<ReportRow> figures;      // the run's figures at that level
    QStringList references;              // a line each
    QStringList cursors;
    QStringList parts;
    QStringList curve;
};

// The report's title.
inline const QString kReportTitle = QStringLiteral("Relazione - Vantelio");

// A4 portrait with margins of 15 mm at the sides, 12 at the top and 10 at the foot.
QPageLayout ReportPageLayout();

// Lays the report out on the device's pages and paints them; the number of pages, or 0 where
// the device could not be painted on.
// progress is told each page painted, and how many there are.
int PaintReport(QPagedPaintDevice& device, const ReportSource& source,
                const std::function<void(int page, int pages)>& progress = {});

// The report as the bytes of a PDF; nothing where it could not be composed.
std::optional<QByteArray> ReportPdf(const ReportSource& source,
                                    const std::function<void(int page, int pages)>& progress = {});

// Writes the report to path through the program's safe writes: nothing, or the sentence that
// says why not.
std::optional<QString> WriteReport(const QString& path, const ReportSource& source);

// "Relazione...": the save dialog (Documents), then the file; false where nothing was written.
bool SaveReport(QWidget* parent, const ReportSource& source);

// "Stampa relazione...": the print dialog, then the same pages on the printer.
void PrintReport(QWidget* parent, const ReportSource& source);

}  // namespace vantelio
