/*
 * Keeps the traces in an off-screen image of device pixels and shows it inside a sunken frame. A
 * Drawing writes lines and columns into that image and asks for a repaint when it is destroyed.
 * paintEvent copies the image and lays the selection band, the cursor marks and the pointer ring
 * over it, so these can move without the traces being drawn again. Mouse, wheel and keys change
 * nothing but the drag state here: positions go through toPlot() into plot coordinates, where x
 * runs from 0 to 100 across the area, and leave as signals for the owner to act on.
 */
#include "ui/waveform/plot_area.h"

#include <qdrawutil.h>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "ui/common/form_builder.h"
#include "ui/common/look.h"

namespace vantelio {
namespace {

constexpr int kMarkMargin = 1;  // a mark's strip reaches this far left of its line
constexpr int kPointerRadius = 4;
const QColor kPointerMark(40, 40, 40);  // the ring on the trace under the pointer

}  // namespace

PlotArea::PlotArea(QWidget* parent) : QWidget(parent) {
    // Without tracking, moves would arrive only while a button is held, and cursorMoved would fall
    // silent in between.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not erase the background before paintEvent, which must therefore cover the widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect PlotArea::drawingRect() const {
    return rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
}

// The size in device pixels, not widget units: at a ratio of 1.5 an area of 400 by 200 gives 600
// by 300.
PlotGeometry PlotArea::plotGeometry() const {
    const qreal ratio = devicePixelRatioF();
    const QRect r = drawingRect();
    return {static_cast<int>(std::lround(r.width() * ratio)),
            static_cast<int>(std::lround(r.height() * ratio))};
}

QColor PlotArea::defaultColour() const {
    return palette().color(QPalette::ButtonText);
}

void PlotArea::ensureImage() {
    const PlotGeometry g = plotGeometry();
    // At least one pixel each way, because a QImage of zero size is null and cannot be painted on.
    const QSize size(std::max(1, g.width), std::max(1, g.height));
    if (m_image.size() != size) {
        // Kept at ratio 1: its pixels are the screen's device pixels, addressed directly. The
        // drawing so far, stretched, stands in until it is drawn again at the new size.
        if (m_image.isNull()) {
            m_image = QImage(size, QImage::Format_RGB32);
            m_image.fill(colours::kPlotBackground);
        } else {
            // Converted back because column() writes 32-bit pixels straight into the image and
            // relies on this format.
            m_image = m_image.scaled(size).convertToFormat(QImage::Format_RGB32);
        }
    }
}

void PlotArea::clear() {
    ensureImage();
    m_image.fill(colours::kPlotBackground);
    update();
}

void PlotArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize before = m_image.size();
    ensureImage();
    // Only a change in device pixels calls for the traces to be drawn again.
    if (m_image.size() != before) {
        emit resized();
    }
}

// Positions outside the drawing area are not clamped here, so a drag that ends beyond the edge
// passes its position on as it is.
UserPoint PlotArea::toPlot(QPointF widgetPosition) const {
    const qreal ratio = devicePixelRatioF();
    const QPointF p = (widgetPosition - QPointF(drawingRect().topLeft())) * ratio;
    return FromDevice(plotGeometry(), p.x(), p.y());
}

void PlotArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QRectF(drawingRect()), m_image);
    if (m_dragFrom && m_selecting) {
        // The interval being selected, over the traces.
        const QRect area = drawingRect();
        // The pointer may leave the area during a drag, in either direction; the band is ordered
        // and cut at the edges.
        const qreal left =
            std::clamp(std::min(m_dragFrom->x(), m_dragTo.x()), qreal(area.left()), qreal(area.right()));
        const qreal right =
            std::clamp(std::max(m_dragFrom->x(), m_dragTo.x()), qreal(area.left()), qreal(area.right()));
        const QRectF band(left, area.top(), right - left, area.height());
        painter.fillRect(band, QColor(0, 0, 128, 48));
        painter.setPen(QPen(QColor(0, 0, 128), 0, Qt::DashLine));
        // An outline one unit wide falls one unit past the rectangle's right and bottom, hence the
        // smaller rectangle.
        painter.drawRect(band.adjusted(0, 0, -1, -1));
    }
    const QRect area = drawingRect();
    painter.save();
    painter.setClipRect(area);
    for (const Mark& mark : m_marks) {
        const QRect r = markRect(mark);
        const int x = r.left() + kMarkMargin;
        painter.setPen(QPen(colours::kCursor, 0, Qt::SolidLine));
        painter.drawLine(x, area.top(), x, area.bottom());
        painter.setFont(font());
        // The name must stay within markRect(), since only that strip is repainted when a mark
        // changes.
        painter.drawText(QRect(x + 3, area.top() + 2, r.right() - x - 2, fontMetrics().height()),
                         Qt::AlignLeft | Qt::AlignTop, mark.name);
    }
    if (m_pointerMark) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kPointerMark, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(*m_pointerMark, kPointerRadius, kPointerRadius);
    }
    // Drops the clip and the antialiasing before the frame, which lies outside the clipped area.
    painter.restore();
    qDrawWinPanel(&painter, rect(), palette(), true, nullptr);
    if (hasFocus()) {
        DrawFocusFrame(painter, drawingRect());
    }
}

QRect PlotArea::markRect(const Mark& mark) const {
    const QRect area = drawingRect();
    // Scaled by width - 1 so that 100 lands on the last pixel, not one past it: with left 2 and
    // width 401, a mark at 25 stands at 2 + 100 = 102.
    const int x = area.left() + static_cast<int>(std::lround(mark.across / 100 * (area.width() - 1)));
    const int width = kMarkMargin + 4 + fontMetrics().horizontalAdvance(mark.name) + kMarkMargin;
    return {x - kMarkMargin, area.top(), width, area.height()};
}

// Compares both ways: marks gone from before, then marks new in after. A moved mark adds its old
// and its new strip, and an unchanged one adds nothing.
QRegion PlotArea::changedRegion(const std::vector<Mark>& before, const std::vector<Mark>& after) const {
    QRegion changed;
    for (const auto& [from, to] : {std::pair{&before, &after}, std::pair{&after, &before}}) {
        for (const Mark& mark : *from) {
            if (std::find(to->begin(), to->end(), mark) == to->end()) {
                changed += markRect(mark);
            }
        }
    }
    return changed;
}

// The way back from toPlot(): plot to device pixels, then divided by the ratio and shifted by the
// border.
QPointF PlotArea::toWidget(double x, double y) const {
    const DevicePoint p = ToDevice(plotGeometry(), static_cast<float>(x), static_cast<float>(y));
    const qreal ratio = devicePixelRatioF();
    return QPointF(drawingRect().topLeft()) + QPointF(p.x, p.y) / ratio;
}

void PlotArea::setPointerMark(std::optional<QPointF> at) {
    if (at == m_pointerMark) {
        return;
    }
    // Only the old and the new mark's squares are painted again.
    const auto square = [](const QPointF& c) {
        // The extra 3 covers the pen's width, the antialiased edge and the cut to whole numbers. A
        // centre at 50.6 repaints 43 to 58, while the ring with its pen spans 45.6 to 55.6.
        const int r = kPointerRadius + 3;
        return QRect(static_cast<int>(c.x()) - r, static_cast<int>(c.y()) - r, 2 * r + 2, 2 * r + 2);
    };
    QRegion changed;
    for (const std::optional<QPointF>& mark : {m_pointerMark, at}) {
        if (mark) {
            changed += square(*mark);
        }
    }
    m_pointerMark = at;
    update(changed);
}

void PlotArea::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    setPointerMark(std::nullopt);
    emit pointerLeft();
}

void PlotArea::setMarks(const std::vector<Mark>& marks) {
    if (marks == m_marks) {
        return;
    }
    // Must come before the assignment, as it needs the old marks as well as the new.
    update(changedRegion(m_marks, marks));
    m_marks = marks;
}

void PlotArea::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragFrom && (event->buttons() & Qt::LeftButton)) {
        m_dragTo = event->position();
        // A few pixels of play before a press becomes a selection.
        m_selecting = m_selecting || std::abs(m_dragTo.x() - m_dragFrom->x()) >= 4;
        if (m_selecting) {
            update();
        }
    }
    const UserPoint p = toPlot(event->position());
    emit cursorMoved(p.x, p.y);
}

void PlotArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_dragFrom = event->position();
        m_dragTo = event->position();
        m_selecting = false;
    }
    QWidget::mousePressEvent(event);
}

void PlotArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_dragFrom) {
        const bool selected = m_selecting;
        const double from = toPlot(*m_dragFrom).x;
        const double to = toPlot(event->position()).x;
        // The drag is closed before any signal goes out, so a receiver that repaints or opens a
        // window finds no drag left over.
        m_dragFrom.reset();
        m_selecting = false;
        if (selected) {
            update();
            // Not sorted: after a drag to the left, from is greater than to.
            emit intervalSelected(from, to);
        } else {
            emit clicked(to, (event->modifiers() & Qt::ShiftModifier) != 0);
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void PlotArea::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Qt sends press, release, double click, release. The first release has already emitted
        // clicked; with m_dragFrom empty the last one emits nothing.
        m_dragFrom.reset();
        m_selecting = false;
        emit doubleClicked();
        emit wholeRequested();
    }
}

void PlotArea::wheelEvent(QWheelEvent* event) {
    // A usual wheel step is 120. Finer devices send parts of it, so 60 is half a notch and gives a
    // factor of about 0.89.
    const double notches = event->angleDelta().y() / 120.0;
    // Purely horizontal scrolling has no y part and is left to the parent widget.
    if (notches == 0) {
        event->ignore();
        return;
    }
    // Each notch away from the user shows 4/5 of the interval.
    emit zoomRequested(toPlot(event->position()).x, std::pow(0.8, notches));
    event->accept();
}

void PlotArea::keyPressEvent(QKeyEvent* event) {
    // Tested before the switch, where Alt with an arrow would otherwise pan like the plain arrow.
    if ((event->modifiers() & Qt::AltModifier) != 0 &&
        (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        emit cursorStepRequested((event->modifiers() & Qt::ShiftModifier) != 0,
                                 event->key() == Qt::Key_Left ? -1 : 1);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Delete:
            emit cursorsRemoved();
            return;
        case Qt::Key_A:
        case Qt::Key_B:
            // Shift and the keypad flag are allowed; with Ctrl or another modifier the key goes on
            // to the base class, so shortcuts such as Ctrl+A are not taken as cursor keys.
            if ((event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier) {
                emit cursorPlaceRequested(event->key() == Qt::Key_B);
                return;
            }
            break;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            // Zooms about the middle of the shown interval; 0.5 here and 2 for minus undo each
            // other.
            emit zoomRequested(50, 0.5);
            return;
        case Qt::Key_Minus:
            emit zoomRequested(50, 2);
            return;
        case Qt::Key_Left:
            emit panRequested(-0.1);
            return;
        case Qt::Key_Right:
            emit panRequested(0.1);
            return;
        case Qt::Key_Home:
            emit wholeRequested();
            return;
        case Qt::Key_Escape:
            // Taken only while zoomed, so that otherwise Escape reaches the base class.
            if (m_zoomed) {
                emit wholeRequested();
                return;
            }
            break;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

PlotArea::Drawing::Drawing(PlotArea& area) : m_area(area), m_geometry(area.plotGeometry()) {
    // Brings the image to the size of the geometry just read, before anything is drawn into it.
    m_area.ensureImage();
}

PlotArea::Drawing::~Drawing() {
    if (m_painter.isActive()) {
        m_painter.end();
    }
    // One repaint is requested for the whole drawing, however many lines and columns it had.
    m_area.update();
}

QPainter& PlotArea::Drawing::painter() {
    if (!m_painter.isActive()) {
        m_painter.begin(&m_area.m_image);
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        // A painter that begins anew has the default pen, so line() has to set its own again even
        // if the ink is unchanged.
        m_penSet = false;
    }
    return m_painter;
}

QColor PlotArea::Drawing::colour(Ink ink) const {
    return ColourOf(ink, m_area.defaultColour());
}

void PlotArea::Drawing::line(float x1, float y1, float x2, float y2, Ink ink) {
    QPainter& p = painter();
    // The pen is changed only with the ink, which spares a run of lines in one colour that cost.
    if (!m_penSet || ink != m_ink) {
        m_ink = ink;
        m_penSet = true;
        p.setPen(QPen(colour(ink), 0, Qt::SolidLine));  // cosmetic: one device pixel
    }
    const DevicePoint a = ToDevice(m_geometry, x1, y1);
    const DevicePoint b = ToDevice(m_geometry, x2, y2);
    p.drawLine(QPoint(a.x, a.y), QPoint(b.x, b.y));
}

void PlotArea::Drawing::column(int x, int yTop, int yBottom, Ink ink) {
    // Straight into the pixels: a painter would pay for every row of the run.
    if (m_painter.isActive()) {
        // Lines and columns may alternate: painter() opens a new painter at the next line.
        m_painter.end();
    }
    QImage& image = m_area.m_image;
    if (x < 0 || x >= image.width()) {
        return;
    }
    // The ends may come in either order and are cut to the image. For a column wholly below an
    // image 300 high, say 310 to 320, top is 310 and bottom 299, so the loop writes nothing.
    const int top = std::max(0, std::min(yTop, yBottom));
    const int bottom = std::min(image.height() - 1, std::max(yTop, yBottom));
    const QRgb rgb = colour(ink).rgb();
    // Steps between rows are counted in pixels, from the row length in bytes, which may include
    // padding.
    const qsizetype stride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    QRgb* pixel = reinterpret_cast<QRgb*>(image.bits()) + static_cast<qsizetype>(top) * stride + x;
    for (int y = top; y <= bottom; ++y, pixel += stride) {
        *pixel = rgb;
    }
}

}  // namespace vantelio
