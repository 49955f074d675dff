/*
 * Turns a parts report into a picture that can be painted on demand. LinesOf first writes the
 * report as a list of titles, texts and table rows; PartsPicture measures them to fix the column
 * widths and the size, then returns that size with a function that paints the same lines and,
 * where there are draws to show, the histogram below them. Measuring and painting share the fonts,
 * the line height and the margins, so a change to one side must be made on the other.
 */
#include "ui/parts/parts_picture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <array>

#include "core/fields/field_table.h"
#include "core/run/run_difference.h"
#include "core/text/number_text.h"
#include "core/text/parts_caption.h"
#include "ui/common/decimal_separator.h"
#include "ui/common/look.h"
#include "ui/parts/histogram_view.h"

namespace vantelio {
namespace {

constexpr int kFontPixels = 24;  // as the other pictures, twice the window's size
// One and a half times the font size, 36 pixels, so that rows do not touch.
constexpr int kLine = kFontPixels * 3 / 2;
constexpr int kMargin = kFontPixels;
constexpr int kWidth = 1600;
constexpr int kHistogramHeight = 320;

QString Share(double share) {
    return QString::fromStdString(ShareText(share, DecimalSeparator()));
}

// The size is set in pixels, not points, so the text does not grow with the screen's resolution
// while the constants above stay fixed. Measuring and painting both get their fonts here.
QFont PictureFont(bool bold = false) {
    QFont font = WindowFont(FontRole::Plain);
    font.setPixelSize(kFontPixels);
    font.setBold(bold);
    return font;
}

// What the picture writes, line by line: a title, plain lines, a table's rows (cells).
struct Line {
    // Title and Text use the first cell alone and need at least that one; Row and Header spread
    // their cells over the table's columns. Title and Header are bold.
    enum class Kind { Title, Text, Row, Header } kind;
    QStringList cells;
};

// Either part of the report may be absent and is then left out; with neither, the main title is
// the one line returned.
std::vector<Line> LinesOf(const PartsReport& report) {
    const std::string separator = DecimalSeparator();
    std::vector<Line> lines;
    lines.push_back({Line::Kind::Title, {QStringLiteral("Componenti e tolleranze (soluzione esatta)")}});
    // Used for both parts of the report. The share is optional and is read after the test for its
    // presence.
    const auto goalLine = [](const PartsGoal& goal) {
        return goal.share ? QStringLiteral("Obiettivo: discesa al %1 % di E entro il %2 di ton")
                                .arg(QString::fromStdString(FormatNumber(goal.percent, NumberPattern::Fixed2,
                                                                         DecimalSeparator())),
                                     Share(*goal.share))
                          : QStringLiteral("Nessun obiettivo");
    };
    if (const auto& values = report.values) {
        lines.push_back({Line::Kind::Text,
                         {QStringLiteral("Circuito: ") +
                          QString::fromStdString(CircuitText(values->circuit, separator))}});
        lines.push_back({Line::Kind::Text, {goalLine(values->goal)}});
        lines.push_back({Line::Kind::Header,
                         {QStringLiteral("Serie"), QStringLiteral("Componente"), QStringLiteral("Valore"),
                          QStringLiteral("Discesa"), QStringLiteral("Risalita"), QStringLiteral("Esito")}});
        for (const StandardValueRow& row : values->rows) {
            // The kind selects both the conversion and the unit's name, so the number and the unit
            // beside it agree. In the last cell the goal's presence is tested before met is asked,
            // which keeps "nessun obiettivo" apart from a goal that was missed.
            const Quantity kind = row.capacitance ? Quantity::Capacitance : Quantity::Resistance;
            lines.push_back(
                {Line::Kind::Row,
                 {QString::fromLatin1(SeriesName(row.series)),
                  row.capacitance ? QStringLiteral("C") : QStringLiteral("R"),
                  QString::fromStdString(
                      FormatNumber(InFieldUnit(kind, row.value), NumberPattern::Scientific2, separator)) +
                      QLatin1Char(' ') + QString::fromLatin1(InfoOf(kind).unit),
                  Share(row.fall) + QStringLiteral(" di ton"), Share(row.rise) + QStringLiteral(" di toff"),
                  !values->goal.share          ? QStringLiteral("nessun obiettivo")
                  : values->goal.met(row.fall) ? QStringLiteral("rispettato")
                                               : QStringLiteral("non rispettato")}});
        }
        // Converts to the capacitance field's unit, while the sentence below writes "nF" itself:
        // if that field's unit changed, the text would have to change with it.
        const auto nano = [&separator](double farad) {
            return QString::fromStdString(FormatNumber(InFieldUnit(Quantity::Capacitance, farad),
                                                       NumberPattern::Scientific2, separator));
        };
        lines.push_back({Line::Kind::Text,
                         {QStringLiteral("E12 in parallelo: %1 nF + %2 nF = %3 nF, discesa %4 di ton")
                              .arg(nano(values->pair.larger), nano(values->pair.smaller),
                                   nano(values->pair.sum()), Share(values->pairFall))}});
    }
    if (const auto& tolerances = report.tolerances) {
        lines.push_back({Line::Kind::Title, {QStringLiteral("Tolleranze dei componenti")}});
        // The circuit and the goal are written again where no values section stands above, or
        // where that section is about other parts. The test for values comes first because
        // SameParts reads through it.
        if (!report.values || !SameParts(report.values->circuit, tolerances->circuit)) {
            lines.push_back({Line::Kind::Text,
                             {QStringLiteral("Circuito: ") +
                              QString::fromStdString(CircuitText(tolerances->circuit, separator))}});
            lines.push_back({Line::Kind::Text, {goalLine(tolerances->goal)}});
        }
        for (const std::string& text : TolerancesCaption(*tolerances, separator)) {
            lines.push_back({Line::Kind::Text, {QString::fromStdString(text)}});
        }
    }
    return lines;
}

// The bins come from draws, but their span and goal come from drawsAsked, so both must be present.
// The painting function reads them without a further test and relies on this result.
bool HasHistogram(const PartsReport& report) {
    return report.tolerances && report.tolerances->draws && report.tolerances->drawsAsked &&
           !report.tolerances->draws->histogram.empty();
}

}  // namespace

// Works in two passes because the size must be known before anything is painted: the first
// measures the lines, the second is the returned function.
Picture PartsPicture(const PartsReport& report) {
    const std::vector<Line> lines = LinesOf(report);
    const bool histogram = HasHistogram(report);
    // The text's width decides the picture's, at least kWidth.
    const QFontMetrics metrics(PictureFont());
    const QFontMetrics bold(PictureFont(true));
    // Six columns, as many as the header has cells; both passes ignore cells beyond the sixth. A
    // column is as wide as its widest cell plus a margin that separates it from the next: cells of
    // 90 and 120 pixels give 144.
    std::array<int, 6> columns{};
    // Starts at 1600 - 48 = 1552, so that short lines still give a picture of kWidth; longer ones
    // widen it instead of being cut.
    int widest = kWidth - 2 * kMargin;
    for (const Line& line : lines) {
        if (line.kind == Line::Kind::Row || line.kind == Line::Kind::Header) {
            for (int k = 0; k < line.cells.size() && k < 6; ++k) {
                const QFontMetrics& m = line.kind == Line::Kind::Header ? bold : metrics;
                columns[static_cast<std::size_t>(k)] = std::max(columns[static_cast<std::size_t>(k)],
                                                                m.horizontalAdvance(line.cells[k]) + kMargin);
            }
        } else {
            const QFontMetrics& m = line.kind == Line::Kind::Title ? bold : metrics;
            widest = std::max(widest, m.horizontalAdvance(line.cells.front()));
        }
    }
    int table = 0;
    for (const int column : columns) {
        table += column;
    }
    // Compared after the loop, since a column's final width is known once the last row has been
    // measured.
    widest = std::max(widest, table);
    const int width = widest + 2 * kMargin;
    // Ten lines take 48 + 360 = 408 pixels; a histogram adds 320 and a margin of 24, which makes
    // 752.
    const int height =
        2 * kMargin + static_cast<int>(lines.size()) * kLine + (histogram ? kHistogramHeight + kMargin : 0);
    // The function captures copies, the report included, so it can be called after the caller's
    // report is gone, and more than once.
    return {QSize(width, height),
            [lines, columns, histogram, report, width](QPainter& painter, FigureBackground background) {
                const QColor paper =
                    background == FigureBackground::Screen ? colours::kPlotBackground : QColor(Qt::white);
                // Filled down to the device's height, not the computed one, so that a taller
                // device has no unpainted strip below.
                painter.fillRect(QRect(0, 0, width, painter.device()->height()), paper);
                painter.setPen(Qt::black);
                int y = kMargin;
                for (const Line& line : lines) {
                    // Must pick bold for the same kinds as the measuring pass; bold text in a
                    // column measured with the plain font could be cut off.
                    const bool strong = line.kind == Line::Kind::Title || line.kind == Line::Kind::Header;
                    painter.setFont(PictureFont(strong));
                    if (line.kind == Line::Kind::Row || line.kind == Line::Kind::Header) {
                        int x = kMargin;
                        for (int k = 0; k < line.cells.size() && k < 6; ++k) {
                            painter.drawText(QRect(x, y, columns[static_cast<std::size_t>(k)], kLine),
                                             Qt::AlignLeft | Qt::AlignVCenter, line.cells[k]);
                            x += columns[static_cast<std::size_t>(k)];
                        }
                    } else {
                        painter.drawText(QRect(kMargin, y, width - 2 * kMargin, kLine),
                                         Qt::AlignLeft | Qt::AlignVCenter, line.cells.front());
                    }
                    y += kLine;
                }
                if (histogram) {
                    // The histogram flag was worked out from the same report, so tolerances, draws
                    // and drawsAsked are present here.
                    const TolerancesReport& t = *report.tolerances;
                    // DrawHistogram takes its label height and padding from the painter's font, so
                    // the plain one is set again in case the last line was bold. It also leaves
                    // its own pen on the painter, which does no harm as nothing is drawn after it.
                    painter.setFont(PictureFont());
                    // Starts half a margin, 12 pixels, below the last line and ends 36 pixels
                    // above the picture's lower edge. The paper colour is passed on so that the
                    // box does not stand out from the page.
                    DrawHistogram(painter,
                                  QRect(kMargin, y + kMargin / 2, width - 2 * kMargin, kHistogramHeight),
                                  t.draws->histogram, t.drawsAsked->histogramLow, t.drawsAsked->histogramHigh,
                                  t.drawsAsked->goalShare, paper);
                }
            },
            QStringLiteral("Vantelio - componenti e tolleranze")};
}

}  // namespace vantelio
