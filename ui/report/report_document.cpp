/*
 * Composes a report of the RC circuit as a list of measured blocks, breaks the list into pages,
 * and paints it on a paged device. PaintReport does this in two passes: it first queues headings,
 * paragraphs, tables and pictures in a Flow, then lays them out in the printable area and runs
 * their painting. Drawing is deferred, so whatever a block refers to must live until the last page
 * is done. ReportPdf runs this into memory for the two functions that write a file, and
 * PrintReport runs it on a printer. A page count of 0 is how a failure travels back to them.
 */
#include "ui/report/report_document.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <algorithm>
#include <functional>

#include "assets/circuit_drawing.h"
#include "core/exact/exact_solution.h"
#include "core/measure/sample_extrema.h"
#include "core/text/number_text.h"
#include "plot/time_view.h"
#include "ui/common/decimal_separator.h"
#include "ui/common/look.h"
#include "ui/common/message_box.h"
#include "ui/common/result_files.h"
#include "ui/common/safe_file.h"

namespace vantelio {
namespace {

// The fields' names and units, in the order of their blocks.
constexpr std::array<const char*, kDesignFieldCount> kDesignNames = {
    "E [V]", "D [%]", "f [kHz]", "Quota di ton per la discesa [%]", "Soglia [% di E]", "R [kohm]"};
// PaintReport pairs these names by position with source.verification and also reads that array by
// VerificationField, so the order here has to follow the enumerators' values.
constexpr std::array<const char*, kVerificationFieldCount> kVerificationNames = {"E [V]",
                                                                                 "D [%]",
                                                                                 "f [kHz]",
                                                                                 "R [kohm]",
                                                                                 "Rs [kohm]",
                                                                                 "C [nF]",
                                                                                 "N (campioni)",
                                                                                 "NP (periodi mostrati)",
                                                                                 "NI (periodi simulati)"};

// A table's rows: each name beside its text.
template <std::size_t N>
std::vector<std::pair<QString, QString>> NamedRows(const std::array<const char*, N>& names,
                                                   const std::array<QString, N>& texts) {
    // N is deduced from both arrays, so lists of names and texts of different lengths do not
    // compile.
    std::vector<std::pair<QString, QString>> rows;
    for (std::size_t k = 0; k < N; ++k) {
        rows.emplace_back(QString::fromLatin1(names[k]), texts[k]);
    }
    return rows;
}

// A piece of the flow: its height for a width, and its painting into a rectangle of that
// height. Heights and rectangles are in the device's units.
struct Block {
    // Includes the block's own gaps. It is asked with the width of the rectangle that paint later
    // receives, so both can work out the same wrapping or scale independently.
    std::function<double(double width)> height;
    // May leave pen and font changed: PaintReport saves and restores the painter around the call.
    std::function<void(QPainter&, const QRectF&)> paint;
    // Has no effect on the last block, which has nothing after it.
    bool keepWithNext = false;  // a heading stays on the page of what it heads
};

// The report's fonts, in points, so that they keep their size on any device.
QFont ReportFont(double points, bool bold = false) {
    // The windows' face as the system resolves it, so that the document names the font it embeds.
    QFont font(QFontInfo(WindowFont(FontRole::Plain)).family());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The flow of blocks, to be filled first, then laid out, then painted. Closures in the blocks hold
// this, and the laid out pages hold pointers into m_blocks: a Flow must stay where it is once it
// has blocks, and adding one after layOut could leave the pages' pointers dangling.
class Flow {
  public:
    explicit Flow(QPaintDevice& device) : m_device(device) {}

    // Device units for a length on paper, 25.4 mm to the inch: at 600 dpi, mm(1) is about 23.6
    // units. The vertical resolution serves for widths too, so it counts on equal resolutions in
    // both directions.
    double mm(double millimetres) const { return millimetres * m_device.logicalDpiY() / 25.4; }

    void heading(const QString& text) {
        const QFont font = ReportFont(13, true);
        m_blocks.push_back(
            {[this, font, text](double width) { return textHeight(font, text, width) + mm(4); },
             [this, font, text](QPainter& p, const QRectF& r) {
                 p.setFont(font);
                 p.setPen(QColor(0, 0, 128));
                 p.drawText(r.adjusted(0, mm(3), 0, 0), Qt::TextWordWrap, text);
             },
             true});
    }

    // Lines, a block each, so that a long list goes on on the next page.
    void lines(const QStringList& texts) {
        for (const QString& text : texts) {
            paragraph(text);
        }
    }

    void paragraph(const QString& text, double points = 10, bool bold = false) {
        const QFont font = ReportFont(points, bold);
        // The added millimetre is the gap below, since the text starts at the very top of its
        // rectangle.
        m_blocks.push_back(
            {[this, font, text](double width) { return textHeight(font, text, width) + mm(1); },
             [font, text](QPainter& p, const QRectF& r) {
                 p.setFont(font);
                 p.setPen(Qt::black);
                 p.drawText(r, Qt::TextWordWrap, text);
             }});
    }

    // Rows of a name and its text, one block a row so that a table may go on on the next page.
    void table(const std::vector<std::pair<QString, QString>>& rows) {
        const QFont font = ReportFont(10);
        const QFont bold = ReportFont(10, true);
        for (const auto& [name, text] : rows) {
            // Name and text are copied into both closures because the rows may be a temporary, as
            // NamedRows' result is, gone by the time the block is painted.
            m_blocks.push_back(
                {[this, font, bold, name = name, text = text](double width) {
                     // The taller of the two cells decides the row's height. The shares must match
                     // those in paint: on a width of 180 mm the name wraps within 68.4 mm, and the
                     // text starts at 72 mm and has 108 mm, which leaves a gutter of 3.6 mm.
                     return std::max(textHeight(bold, name, width * 0.38),
                                     textHeight(font, text, width * 0.6)) +
                            mm(1.2);
                 },
                 [this, font, bold, name = name, text = text](QPainter& p, const QRectF& r) {
                     // The rule lies exactly on the rectangle's lower edge, which is why
                     // PaintReport's clip reaches one unit further down.
                     p.setPen(QColor(200, 200, 200));
                     p.drawLine(r.bottomLeft(), r.bottomRight());
                     p.setPen(Qt::black);
                     p.setFont(bold);
                     p.drawText(QRectF(r.left(), r.top() + mm(0.5), r.width() * 0.38, r.height()),
                                Qt::TextWordWrap, name);
                     p.setFont(font);
                     p.drawText(
                         QRectF(r.left() + r.width() * 0.4, r.top() + mm(0.5), r.width() * 0.6, r.height()),
                         Qt::TextWordWrap, text);
                 }});
        }
    }

    // A drawing of the given size in its own units, scaled to the width (at most maxWidth
    // millimetres, and at most maxHeight high) and centred, its proportions kept.
    void picture(QSizeF size, double maxWidthMm, double maxHeightMm, std::function<void(QPainter&)> draw) {
        // The tightest of three limits wins. With 180 mm available and limits of 130 by 80 mm, a
        // 400 x 200 drawing gets min(180, 130, 160) = 130 mm and is 65 mm high, while a 200 x 200
        // one gets min(180, 130, 80) = 80 mm.
        const auto shownWidth = [this, size, maxWidthMm, maxHeightMm](double width) {
            return std::min({width, mm(maxWidthMm), mm(maxHeightMm) * size.width() / size.height()});
        };
        m_blocks.push_back({[this, size, shownWidth](double width) {
                                return shownWidth(width) * size.height() / size.width() + mm(2);
                            },
                            [this, size, shownWidth, draw](QPainter& p, const QRectF& r) {
                                const double w = shownWidth(r.width());
                                const double scale = w / size.width();
                                p.save();
                                // Moved before scaling, so that the centring and the millimetre
                                // above are in device units and not in the drawing's. The other
                                // millimetre of the 2 in the height stays below.
                                p.translate(r.left() + (r.width() - w) / 2, r.top() + mm(1));
                                p.scale(scale, scale);
                                draw(p);
                                p.restore();
                            }});
    }

    // The pages: for each, the blocks with their rectangles, within the area above the foot.
    using Page = std::vector<std::pair<const Block*, QRectF>>;
    std::vector<Page> layOut(const QRectF& area) const {
        // All heights are measured beforehand, because a heading's place depends on the height of
        // the block after it.
        std::vector<double> heights;
        for (const Block& block : m_blocks) {
            heights.push_back(block.height(area.width()));
        }
        // Starting with one page keeps pages.back() valid and makes the count at least 1, so that
        // 0 can mean failure in PaintReport.
        std::vector<Page> pages(1);
        double y = area.top();
        for (std::size_t k = 0; k < m_blocks.size(); ++k) {
            const Block& block = m_blocks[k];
            double h = heights[k];
            // A heading goes with the block after it.
            const double needed = block.keepWithNext && k + 1 < m_blocks.size() ? h + heights[k + 1] : h;
            // Breaks before a block that would pass the bottom, unless the page is still empty,
            // where a break would just leave a blank page. In an area 267 mm high with y at 200, a
            // heading of 10 mm before a picture of 80 mm needs 290, so both go to the next page,
            // although the heading alone would fit.
            if (y + std::min(needed, area.height()) > area.bottom() && y > area.top()) {
                pages.emplace_back();
                y = area.top();
            }
            // A block higher than a whole page is not split: its rectangle ends at the bottom of
            // the area, and the clip in PaintReport cuts off the rest.
            h = std::min(h, area.bottom() - y);
            pages.back().push_back({&block, QRectF(area.left(), y, area.width(), h)});
            y += h;
        }
        return pages;
    }

  private:
    double textHeight(const QFont& font, const QString& text, double width) const {
        // Metrics taken for the device itself turn the point size into its units, so the height
        // matches what drawText will fill there. The rectangle's great height leaves the width as
        // the limit on wrapping.
        const QFontMetricsF metrics(font, &m_device);
        return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
    }

    // Borrowed: the device must outlive the flow.
    QPaintDevice& m_device;
    std::vector<Block> m_blocks;
};

// The figure zoomed on the run's first falling edge: from the rising edge at the start to three
// times the exact fall (within ton), the level's lines drawn.
FigureSource ZoomedOnTheFirstFall(const FigureSource& whole, const SampleExtrema* extrema, double level,
                                  const std::string& separator) {
    FigureSource zoomed = whole;
    // The caller makes sure that there is a run, as PaintReport does before it gets here.
    const SimulatedRun& run = *whole.run;
    // At least one period, so that the division for the view's width below has a span.
    const double periods = std::max<double>(run.NP, 1);
    const double period = 1 / run.f;
    const double ton = run.D / run.f;
    const ExactSolution exact(run, run.NI);
    double fall = exact.fallTime(level);
    // Written as a negation so that a NaN is caught as well as zero or less. A third of ton then
    // makes the view exactly ton wide.
    if (!(fall > 0)) {
        fall = ton / 3;
    }
    const double shown = std::min(3 * fall, ton);
    const double narrowest = NarrowestWidth(run.N, run.NP);
    // The view is a start and a width in percent of the time shown. With 5 periods of 1 ms and a
    // fall of 0.05 ms, 0.15 ms are shown, 100 * 0.15 / 5 = 3 %. The width never goes below what
    // NarrowestWidth gives for the run's samples and periods.
    zoomed.view = TimeView{0, std::clamp(100 * shown / (periods * period), narrowest, 100.0)};
    // Only the pointer is kept, so the caller's extrema must live until the figure is painted.
    zoomed.extrema = extrema;
    zoomed.exactLevel = level;
    zoomed.references.clear();
    zoomed.legend.clear();
    zoomed.marks.clear();
    zoomed.notes =
        QStringList{QStringLiteral("Primo fronte di discesa, con la soglia al %1 % di E")
                        .arg(QString::fromStdString(FormatNumber(level, NumberPattern::Fixed2, separator)))};
    return zoomed;
}

void PaintFoot(QPainter& p, const QRectF& foot, int page, int pages) {
    p.setFont(ReportFont(8));
    p.setPen(QColor(80, 80, 80));
    p.drawLine(foot.topLeft(), foot.topRight());
    // Both texts share the foot's rectangle and its bottom line, one at each side.
    p.drawText(foot, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Vantelio " VANTELIO_VERSION));
    p.drawText(foot, Qt::AlignRight | Qt::AlignBottom,
               QStringLiteral("Pagina %1 di %2").arg(page).arg(pages));
}

}  // namespace

// Returns the number of pages painted, or 0 where the painter could not begin or a new page could
// not be opened. In the second case earlier pages have already gone to the device.
int PaintReport(QPagedPaintDevice& device, const ReportSource& source,
                const std::function<void(int, int)>& progress) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return 0;
    }
    Flow flow(device);
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    const std::string separator = DecimalSeparator();

    flow.paragraph(QStringLiteral("Relazione: differenziatore RC passivo"), 18, true);
    flow.paragraph(QStringLiteral("Data: ") + source.date);
    flow.paragraph(QStringLiteral("Progetto: ") +
                   (source.projectName.isEmpty() ? QStringLiteral("non salvato") : source.projectName));

    // The circuit, its values at its parts: the run's where one is shown, the fields' otherwise.
    flow.heading(QStringLiteral("Circuito"));
    const auto field = [&source](VerificationField f) {
        return source.verification[static_cast<std::size_t>(f)];
    };
    circuit_drawing::PartValues values;
    // The three texts go into one arg call, which replaces the markers in a single pass: a field
    // holding something like "%2" is not expanded in turn.
    values.vi = QStringLiteral("Vi: E = %1 V, f = %2 kHz, D = %3 %")
                    .arg(field(VerificationField::Amplitude), field(VerificationField::Frequency),
                         field(VerificationField::DutyCycle));
    values.rs = field(VerificationField::SourceResistance) + QStringLiteral(" kohm");
    values.c = QStringLiteral("= ") + field(VerificationField::Capacitance) + QStringLiteral(" nF");
    values.r = field(VerificationField::Resistance) + QStringLiteral(" kohm");
    flow.picture(QSizeF(circuit_drawing::kWidth, circuit_drawing::kHeight), 130, 80,
                 [values](QPainter& p) { circuit_drawing::Draw(p, values); });

    flow.heading(QStringLiteral("Obiettivo e progetto"));
    flow.table(NamedRows(kDesignNames, source.design));
    // A goal without a design result counts as no goal here, because the equation lines need both.
    if (source.goal && !source.designResult.isEmpty()) {
        flow.paragraph(
            QStringLiteral("Obiettivo: Vo scende da E al %1 % di E entro il %2 % di ton (%3)")
                .arg(text(FormatNumber(source.goal->levelPercent, NumberPattern::Fixed2, separator)),
                     text(FormatNumber(source.goal->onTimeShare, NumberPattern::Fixed2, separator)),
                     text(TargetText(GoalOf(*source.goal), separator, source.goalStale))));
        for (const std::string& line :
             DesignEquationLines(*source.goal, source.designResult.toStdString(), separator)) {
            flow.paragraph(text(line));
        }
    } else {
        flow.paragraph(QString::fromUtf8(kNoGoalText.data(), static_cast<qsizetype>(kNoGoalText.size())));
    }

    flow.heading(QStringLiteral("Campi della verifica"));
    flow.table(NamedRows(kVerificationNames, source.verification));

    // Declared outside the branch because the zoomed figure's block refers to them, and it is
    // painted in the page loop at the end. The zoomed figure in turn points to extrema.
    std::optional<SampleExtrema> extrema;
    std::optional<FigureSource> zoomed;
    if (source.figure && source.figure->run) {
        const FigureSource& whole = *source.figure;
        flow.heading(QStringLiteral("Forme d'onda del circuito simulato"));
        // The figure is captured by reference and belongs to source, which outlasts the painting.
        flow.picture(QSizeF(FigureSize(whole)), 180, 200,
                     [&whole](QPainter& p) { PaintFigure(p, whole, FigureBackground::Paper); });
        extrema.emplace(whole.run);
        zoomed = ZoomedOnTheFirstFall(whole, &*extrema, source.level, separator);
        flow.heading(QStringLiteral("Primo fronte di discesa"));
        flow.picture(QSizeF(FigureSize(*zoomed)), 180, 150,
                     [&zoomed](QPainter& p) { PaintFigure(p, *zoomed, FigureBackground::Paper); });
        flow.heading(QStringLiteral("Grandezze misurate e attese"));
        std::vector<std::pair<QString, QString>> rows;
        for (const ReportRow& row : source.figures) {
            rows.emplace_back(text(row.name), text(row.text));
        }
        flow.table(rows);
    } else {
        flow.heading(QStringLiteral("Forme d'onda"));
        flow.paragraph(
            QStringLiteral("Nessuna simulazione mostrata: premi \"Grafici\" per aggiungere le forme "
                           "d'onda e le grandezze misurate."));
    }
    // The sections of what exists besides the run: each where it has lines.
    const std::pair<QString, const QStringList*> optional[] = {
        {QStringLiteral("Riferimenti"), &source.references},
        {QStringLiteral("Cursori"), &source.cursors},
        {QStringLiteral("Componenti standard e tolleranze"), &source.parts},
        {QStringLiteral("Curva di progetto"), &source.curve},
    };
    for (const auto& [title, lines] : optional) {
        // An empty list drops its heading too, which would otherwise stand above nothing.
        if (!lines->isEmpty()) {
            flow.heading(title);
            flow.lines(*lines);
        }
    }

    // The printable area, less the foot's band.
    const QRectF area = painter.viewport();
    // The painter's origin is the corner of the printable area, so the layout starts from 0, 0 and
    // needs just the size.
    const QRectF page(0, 0, area.width(), area.height());
    // The body gives up 8 mm and the foot takes the lowest 6, which leaves 2 mm between the text
    // and the foot's line. A printable height of 275 mm gives a body of 267.
    const double footHeight = flow.mm(8);
    const QRectF body(page.left(), page.top(), page.width(), page.height() - footHeight);
    const QRectF foot(page.left(), page.bottom() - flow.mm(6), page.width(), flow.mm(6));
    const std::vector<Flow::Page> pages = flow.layOut(body);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        // Beginning the painter has already opened the first page, so a new one is asked for from
        // the second on.
        if (k > 0 && !device.newPage()) {
            painter.end();
            return 0;
        }
        for (const auto& [block, rect] : pages[k]) {
            painter.save();
            // The clip holds back what a shortened block would draw over the foot. The extra unit
            // at the bottom keeps a table row's rule, which lies on the edge.
            painter.setClipRect(rect.adjusted(0, 0, 0, 1));
            block->paint(painter, rect);
            painter.restore();
        }
        PaintFoot(painter, foot, static_cast<int>(k) + 1, static_cast<int>(pages.size()));
        // Called after a page is painted, counting from 1; the total is known from the layout
        // before the first call.
        if (progress) {
            progress(static_cast<int>(k) + 1, static_cast<int>(pages.size()));
        }
    }
    painter.end();
    return static_cast<int>(pages.size());
}

QPageLayout ReportPageLayout() {
    // Margins run left, top, right, bottom, and leave 180 by 275 mm of A4. ReportPdf spells out
    // the same values itself, so a change belongs in both places if file and print are to keep one
    // page area.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 12, 15, 10),
                       QPageLayout::Millimeter);
}

std::optional<QByteArray> ReportPdf(const ReportSource& source,
                                    const std::function<void(int, int)>& progress) {
    QByteArray bytes;
    {
        // The inner scope ends the writer and then the buffer before the bytes are returned, so
        // nothing still refers to them.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setTitle(kReportTitle);
        pdf.setCreator(QStringLiteral("Vantelio " VANTELIO_VERSION));
        // Set before painting, because the flow's millimetres and text heights are taken from the
        // device's resolution.
        pdf.setResolution(600);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(15, 12, 15, 10), QPageLayout::Millimeter));
        if (PaintReport(pdf, source, progress) == 0) {
            return std::nullopt;
        }
    }
    return bytes;
}

std::optional<QString> WriteReport(const QString& path, const ReportSource& source) {
    // The whole document is composed in memory before the path is touched, so a failed composition
    // leaves a file already there as it was.
    const std::optional<QByteArray> bytes = ReportPdf(source);
    if (!bytes) {
        return Failure(path, QStringLiteral("il documento non è stato composto"));
    }
    return WriteBytes(path, *bytes);
}

bool SaveReport(QWidget* parent, const ReportSource& source) {
    return SaveDocument(parent, QStringLiteral("Relazione"), QStringLiteral("vantelio-relazione.pdf"), [&] {
        // A long report says how far it has come.
        QProgressDialog progress(QStringLiteral("Composizione della relazione..."), QString(), 0, 0, parent);
        // Being modal, the dialog handles pending events at each setValue, which keeps it
        // repainting while the pages are composed on this same thread, and it blocks input to the
        // other windows meanwhile. It has no cancel button, as its text is a null string, and it
        // shows up only when the work goes past about half a second.
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(500);
        return ReportPdf(source, [&progress](int page, int pages) {
            // The range of 0 to 0 shows a busy bar until the first page is done; the maximum comes
            // first so that the value falls within it.
            progress.setMaximum(pages);
            progress.setValue(page);
        });
    });
}

void PrintReport(QWidget* parent, const ReportSource& source) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ReportPageLayout());
    printer.setDocName(kReportTitle);
    QPrintDialog dialog(&printer, parent);
    PreparePrintDialog(dialog);
    dialog.setWindowTitle(QStringLiteral("Stampa relazione"));
    // A cancelled dialog ends without a message. After an accepted one, PaintReport takes its area
    // from the printer as it is then set, so a paper size chosen in the dialog changes the page
    // breaks.
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    if (PaintReport(printer, source) == 0) {
        ShowMessage(QStringLiteral("La stampa non è partita: la stampante non è disponibile."));
    }
}

}  // namespace vantelio
