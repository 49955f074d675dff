/*
 * Paints a plot with its axis numbers, cursor lines, caption and legend as one figure on a
 * painter. FigureSize() and PaintFigure() compute their heights from the same constants and the
 * same FigureSource, so a caller sizes its surface with the first and paints with the second, as
 * FigureImage() does. The plot itself goes through PainterCanvas, which turns the drawing
 * functions' lines and columns into painter calls. Below it come a row of tick times, the caption
 * and notes, then the references' legend.
 */
#include "ui/waveform/figure.h"

#include <QFont>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <string>

#include "plot/axis_numbers.h"
#include "plot/exact_overlay.h"
#include "plot/plot_caption.h"
#include "plot/plot_drawing.h"
#include "ui/common/decimal_separator.h"
#include "ui/common/look.h"

namespace vantelio {
namespace {

// The sizes below derive from this one, in enlarged figure units: at a scale of 1, text of 12
// gives rows of 18 and a margin of 6.
constexpr int kCaptionFontPixels = 12 * kFigureScale;
constexpr int kLineHeight = kCaptionFontPixels * 3 / 2;
constexpr int kMargin = kCaptionFontPixels / 2;
// The caption lines FigureSize() reserves. PaintFigure() draws as many as PlotCaption() returns,
// so the two counts have to agree or the last rows leave the figure.
constexpr int kCaptionLines = 2;

int CaptionHeight(const FigureSource& source) {
    // At a scale of 1, one note and two legend rows give 12 + (2 + 1 + 2) * 18 = 102.
    return 2 * kMargin +
           (kCaptionLines + static_cast<int>(source.notes.size() + source.legend.size())) * kLineHeight;
}

QFont CaptionFont() {
    QFont font = WindowFont(FontRole::Plain);
    // Set in pixels, not points, so the text keeps its proportion to the rows whatever the
    // resolution of the painter's device.
    font.setPixelSize(kCaptionFontPixels);
    return font;
}

QSize PlotSize(const FigureSource& source) {
    return source.plotPixels * kFigureScale;
}

// A canvas on any painter, in figure units: a pixel column is a one-unit-wide rectangle, a line
// a one-unit-wide stroke.
class PainterCanvas : public PlotCanvas {
  public:
    // Keeps a reference to the painter, so the canvas must not outlive it.
    PainterCanvas(QPainter& painter, QSize size)
        : m_painter(painter), m_geometry{size.width(), size.height()} {}
    PlotGeometry plotGeometry() const override { return m_geometry; }
    void line(float x1, float y1, float x2, float y2, Ink ink) override {
        const DevicePoint a = ToDevice(m_geometry, x1, y1);
        const DevicePoint b = ToDevice(m_geometry, x2, y2);
        m_painter.setPen(QPen(colour(ink), 1, Qt::SolidLine, Qt::SquareCap));
        // The half unit moves the line to the middle of its pixels, and the square cap covers both
        // end pixels: a line from 3 to 7 fills 3 to 7 inclusive.
        m_painter.drawLine(QPointF(a.x + 0.5, a.y + 0.5), QPointF(b.x + 0.5, b.y + 0.5));
    }
    void column(int x, int yTop, int yBottom, Ink ink) override {
        const int top = std::min(yTop, yBottom);
        const int bottom = std::max(yTop, yBottom);
        // Both ends count, in either order: 10 and 12 fill three rows, and equal ends still fill
        // one.
        m_painter.fillRect(QRect(x, top, 1, bottom - top + 1), colour(ink));
    }

  private:
    static QColor colour(Ink ink) {
        return ColourOf(ink, Qt::black);  // the button-text colour of the standard palette
    }
    QPainter& m_painter;
    PlotGeometry m_geometry;
};

}  // namespace

QSize FigureSize(const FigureSource& source) {
    const QSize plot = PlotSize(source);
    // The single line height between plot and caption is the row of tick times, reserved also
    // without a run.
    return {plot.width(), plot.height() + kLineHeight + CaptionHeight(source)};
}

void PaintFigure(QPainter& painter, const FigureSource& source, FigureBackground background) {
    const QSize plot = PlotSize(source);
    const QSize figure = FigureSize(source);
    // The matching restore() at the end gives the caller its pen, font and render hints back.
    // Painting starts at the painter's origin.
    painter.save();
    // Without smoothing, one-unit lines and columns keep sharp edges and adjoining columns do not
    // blend.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(QPoint(0, 0), figure), Qt::white);
    painter.fillRect(QRect(QPoint(0, 0), plot),
                     background == FigureBackground::Screen ? colours::kPlotBackground : QColor(Qt::white));
    {
        PainterCanvas canvas(painter, plot);
        DrawTicksAndZeroLines(canvas);
        if (source.run != nullptr) {
            DrawRunWithReferences(canvas, *source.run, source.view, source.extrema, source.references);
            // Drawn after the traces, so the exact curve lies over them. It takes Vo's scale from
            // the same SharedScales() call as the axis numbers below, so curve and printed scale
            // agree.
            if (source.exactLevel) {
                DrawExactOverlay(canvas, *source.run, source.view, *source.exactLevel,
                                 SharedScales(*source.run, source.references)[BandIndex(Trace::Vo)]);
            }
        }
    }
    const QFontMetrics metrics(CaptionFont());
    const std::string separator = DecimalSeparator();
    const PlotGeometry g{plot.width(), plot.height()};
    // The axis numbers, as the window shows them: each band's scale at its top left.
    std::optional<AxisNumbers> numbers;
    // Found before the cursor lines are drawn, because a cursor's name has to avoid the first of
    // them; filled exactly when numbers is set.
    std::vector<QRect> scaleRects;
    if (source.run != nullptr) {
        numbers =
            AxisNumbersOf(*source.run, source.view, SharedScales(*source.run, source.references), separator);
        for (std::size_t t = 0; t < kTraceBands.size(); ++t) {
            const TraceBand& band = kTraceBands[t];
            const DevicePoint top = ToDevice(g, 0.0f, static_cast<float>(band.zeroLine + band.halfHeight));
            // Places the text just above the band's top edge: with that edge at 300 and text 30
            // high, it starts at 272. A band near the top of the plot is held at 0.
            const int y = std::max(0, top.y + 2 - metrics.height());
            scaleRects.emplace_back(6 * kFigureScale, y, plot.width() / 2, metrics.height());
        }
    }
    if (!source.marks.empty()) {
        // The cursors' lines, each with its name at the top, or under the top band's scale where
        // it would stand over it.
        painter.setFont(CaptionFont());
        for (const FigureMark& mark : source.marks) {
            // across is a percentage of the width between the first and last pixel columns: in a
            // plot 1001 wide, 50 gives column 500 and 100 gives 1000, still inside.
            const int x = static_cast<int>(std::lround(mark.across / 100 * (plot.width() - 1)));
            painter.setPen(QPen(colours::kCursor, kFigureScale));
            painter.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, plot.height()));
            QRect name(x + 3 * kFigureScale, kFigureScale, metrics.horizontalAdvance(mark.name) + 4,
                       metrics.height());
            if (numbers) {
                // Uses the width of the scale's text, not its rectangle, which spans half the plot
                // and would push down names that cover nothing.
                const QRect scale(scaleRects.front().topLeft(),
                                  QSize(metrics.horizontalAdvance(QString::fromStdString(numbers->scales[0])),
                                        metrics.height()));
                if (name.intersects(scale)) {
                    name.moveTop(scale.bottom() + 1 + kFigureScale);
                }
            }
            painter.drawText(name, Qt::AlignLeft | Qt::AlignTop, mark.name);
        }
    }
    // Set again because the block above is skipped without marks; the tick times and the legend
    // also measure with the painter's font.
    painter.setFont(CaptionFont());
    if (numbers) {
        // The scales, and the times of the tick marks under the plot.
        painter.setPen(Qt::black);
        for (std::size_t t = 0; t < kTraceBands.size(); ++t) {
            painter.drawText(scaleRects[t], Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromStdString(numbers->scales[t]));
        }
        QStringList times;
        for (const std::string& time : numbers->times) {
            times << QString::fromStdString(time);
        }
        // Offset 0 and span width - 1 repeat the mapping of the cursor lines, so times and cursors
        // refer to the same columns.
        DrawTickTimes(painter, times, QRect(0, plot.height(), plot.width(), kLineHeight), 0,
                      plot.width() - 1);
    }
    // The caption, under a thin rule: the circuit and the counts, then the notes.
    const int captionTop = plot.height() + kLineHeight;
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QPointF(0, captionTop + 0.5), QPointF(plot.width(), captionTop + 0.5));
    QStringList lines;
    // Without a run the notes move up to the first row, while the height reserved for the caption
    // lines stays.
    if (source.run) {
        for (const std::string& line : PlotCaption(*source.run, separator)) {
            lines << QString::fromStdString(line);
        }
    }
    lines << source.notes;
    for (int k = 0; k < lines.size(); ++k) {
        const QRect row(kMargin, captionTop + kMargin + k * kLineHeight, plot.width() - 2 * kMargin,
                        kLineHeight);
        painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(lines[k], Qt::ElideRight, row.width()));
    }
    // The references' legend, as the window lists it.
    const std::vector<LegendRow>& legend = source.legend;
    // Starts on the row after the last caption line or note, with the same row height, so the
    // legend fills the rows CaptionHeight() counted for it.
    ReferenceLegend::Paint(painter, legend,
                           QRect(kMargin, captionTop + kMargin + static_cast<int>(lines.size()) * kLineHeight,
                                 plot.width() - 2 * kMargin, kLineHeight * static_cast<int>(legend.size())),
                           kLineHeight);
    painter.restore();
}

// Pairs the times with kTimeTicks by index and stops at the shorter list. left is the plot's
// offset within the band and span the distance in pixels that 100 % covers; the font is the
// painter's.
void DrawTickTimes(QPainter& painter, const QStringList& times, const QRect& band, int left, int span) {
    const QFontMetrics metrics(painter.font());
    for (qsizetype k = 0; k < times.size() && k < static_cast<qsizetype>(kTimeTicks.size()); ++k) {
        // The last time carries the unit for the whole row, and is measured with it.
        const QString time = k + 1 == times.size() ? times[k] + QStringLiteral(" usec") : times[k];
        const int w = metrics.horizontalAdvance(time);
        const int centre =
            band.left() + left +
            static_cast<int>(std::lround(span * kTimeTicks[static_cast<std::size_t>(k)] / 100));
        // Keeps the end times inside the band: in one from 0, 1000 wide, a text of 80 centred at
        // 990 would start at 950 and moves to 920. The inner max keeps the upper limit from
        // falling below the lower, so a text wider than the band starts at its left.
        const int x = std::clamp(centre - w / 2, band.left(), std::max(band.left(), band.right() + 1 - w));
        painter.drawText(QRect(x, band.top(), w, band.height()), Qt::AlignLeft | Qt::AlignVCenter, time);
    }
}

QImage FigureImage(const FigureSource& source) {
    QImage image(FigureSize(source), QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintFigure(painter, source);
    return image;
}

}  // namespace vantelio
