/*
 * Paints a run's plot with a two-line caption below it, at kFigureScale times the size of the
 * source's plot. PaintFigure() works on any QPainter, and FigureImage() uses it to fill a bitmap
 * of the size FigureSize() gives. The traces come from the shared plot routines, which draw
 * through PainterCanvas without knowing about Qt.
 */
#include "ui/figure.h"

#include <QFont>
#include <QPen>
#include <string>

#include "plot/plot_caption.h"
#include "plot/plot_drawing.h"
#include "ui/decimal_separator.h"
#include "ui/look.h"

namespace vantelio {
namespace {

constexpr int kCaptionFontPixels = 12 * kFigureScale;
// Half a font height of margin above and below leaves three for two rows. At a scale of 1 that is
// 48 in all, margins of 6 and rows of 18.
constexpr int kCaptionHeight = kCaptionFontPixels * 4;

QSize PlotSize(const FigureSource& source) {
    return source.plotPixels * kFigureScale;
}

// A canvas on any painter, in figure units: a pixel column is a one-unit-wide rectangle, a line
// a one-unit-wide stroke.
class PainterCanvas : public PlotCanvas {
  public:
    PainterCanvas(QPainter& painter, QSize size)
        : m_painter(painter), m_geometry{size.width(), size.height()} {}
    PlotGeometry plotGeometry() const override { return m_geometry; }
    void line(float x1, float y1, float x2, float y2, Ink ink) override {
        const DevicePoint a = ToDevice(m_geometry, x1, y1);
        const DevicePoint b = ToDevice(m_geometry, x2, y2);
        m_painter.setPen(QPen(colour(ink), 1, Qt::SolidLine, Qt::SquareCap));
        // The half unit puts the stroke on the middle of the pixel, so it covers the same column
        // as the rectangles of column().
        m_painter.drawLine(QPointF(a.x + 0.5, a.y + 0.5), QPointF(b.x + 0.5, b.y + 0.5));
    }
    void column(int x, int yTop, int yBottom, Ink ink) override {
        const int top = std::min(yTop, yBottom);
        const int bottom = std::max(yTop, yBottom);
        // Both ends are included: equal top and bottom still give a height of 1.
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
    return {plot.width(), plot.height() + kCaptionHeight};
}

// Paints from the origin of the painter's coordinates and gives the painter back with its state
// restored. A source without a run gets axes and an empty caption.
void PaintFigure(QPainter& painter, const FigureSource& source) {
    const QSize plot = PlotSize(source);
    const QSize figure = FigureSize(source);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(QPoint(0, 0), figure), Qt::white);
    painter.fillRect(QRect(QPoint(0, 0), plot), colours::kPlotBackground);
    {
        PainterCanvas canvas(painter, plot);
        DrawTicksAndZeroLines(canvas);
        if (source.run == nullptr) {
            // Only the axes: there is no run to draw.
        } else if (source.view.whole() || source.extrema == nullptr) {
            // A zoomed view needs the extrema; without them the whole run is drawn instead.
            DrawTraces(canvas, *source.run);
        } else {
            DrawTracesInView(canvas, *source.run, source.view, *source.extrema);
        }
    }
    // The caption, under a thin rule.
    painter.setPen(QPen(Qt::black, 1));
    // Runs along the middle of the first row below the plot, so it covers none of the traces.
    painter.drawLine(QPointF(0, plot.height() + 0.5), QPointF(plot.width(), plot.height() + 0.5));
    QFont font = WindowFont(FontRole::Plain);
    font.setPixelSize(kCaptionFontPixels);
    painter.setFont(font);
    const std::array<std::string, 2> lines =
        source.run ? PlotCaption(*source.run, DecimalSeparator()) : std::array<std::string, 2>{};
    const int margin = kCaptionFontPixels / 2;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const QRect row(margin,
                        plot.height() + margin + static_cast<int>(k) * (kCaptionHeight - 2 * margin) / 2,
                        plot.width() - 2 * margin, (kCaptionHeight - 2 * margin) / 2);
        painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(lines[k]));
    }
    painter.restore();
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
