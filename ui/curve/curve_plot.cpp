/*
 * Draws the curves of a parameter sweep, with axes, legend and target line, and lets the mouse
 * find their points. PaintCurve works on whatever painter and rectangle it is given; the widget
 * calls it from its paint event and adds the marker line on top. Frame, At and StoppedAt turn
 * values into pixels for both the drawing and the mouse search, so a point is found where it was
 * drawn as long as both use the same rectangle, font size and axes. setData stores the data and
 * its axes together; the tooltip and the click signal then go through pointAt.
 */
#include "ui/curve/curve_plot.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <cmath>

#include "core/measure/edge_measurement.h"
#include "core/text/number_text.h"
#include "ui/common/decimal_separator.h"
#include "ui/common/look.h"

namespace vantelio {
namespace {

// The widget hands this to PaintCurve and to Frame alike; a different size in one of them would
// part the dots from the places where the mouse looks for them.
constexpr int kFontPixels = 12;  // the window's plot
const QColor kFall{0, 0, 255};
const QColor kRise{255, 0, 0};
const QColor kExactFall{0, 150, 0};
const QColor kExactRise{200, 120, 0};
const QColor kTarget{110, 110, 110};
const QColor kStopped{120, 120, 120};

// Sized in pixels, because the layout below is counted in multiples of the same number.
QFont CurveFont(int pixels) {
    QFont font = WindowFont(FontRole::Plain);
    font.setPixelSize(pixels);
    return font;
}

// The drawing area within rect: room left for the percent ticks, below for the value's ticks
// and its name, above for the legend.
QRectF Frame(const QRect& rect, int fontPixels) {
    // For a rectangle of 420 x 260 at the origin and 12 pixel text, a line is 18 and the frame
    // starts at (54, 36), 354 wide and 179 high: 12 pixels stay free on the right and 45 below.
    const double line = fontPixels * 1.5;
    return QRectF(rect.left() + 4.5 * fontPixels, rect.top() + 2 * line, rect.width() - 5.5 * fontPixels,
                  rect.height() - 2 * line - 2.5 * line);
}

// The axes give positions as fractions of the frame. The vertical one is taken off the bottom,
// since a painter's y grows downwards.
QPointF At(const QRectF& frame, const CurveAxes& axes, double value, double percent) {
    return {frame.left() + axes.x.position(value) * frame.width(),
            frame.bottom() - axes.y.position(percent) * frame.height()};
}

// Where a point whose run stopped is marked: on the bottom edge, at its value.
QPointF StoppedAt(const QRectF& frame, const CurveAxes& axes, double value) {
    // Raised by 4 pixels so that the cross, 3 pixels to each side, stands inside the frame.
    return {frame.left() + axes.x.position(value) * frame.width(), frame.bottom() - 4};
}

// One series: the points' shares (as fractions) joined where neighbours both have one.
void Series(QPainter& painter, const QRectF& frame, const CurveAxes& axes, const CurveData& data,
            double SweepPoint::*share, const QPen& pen, bool dots) {
    painter.setPen(pen);
    QPainterPath path;
    // Whether the previous point had a share. After a gap the path starts anew instead of crossing
    // it: with points 0, 1 and 3 there and 2 not, a line joins 0 and 1, and 3 stands alone.
    bool open = false;
    for (std::size_t k = 0; k < data.points.size(); ++k) {
        const SweepPoint& p = data.points[k];
        const bool has = data.present[k] && p.completed() && std::isfinite(p.*share);
        if (!has) {
            open = false;
            continue;
        }
        const QPointF at = At(frame, axes, p.value, p.*share * 100);
        if (open) {
            path.lineTo(at);
        } else {
            path.moveTo(at);
            open = true;
        }
    }
    painter.drawPath(path);
    // A point with a gap on both sides has no line, so its dot is what shows it.
    if (dots) {
        painter.setBrush(pen.color());
        for (std::size_t k = 0; k < data.points.size(); ++k) {
            const SweepPoint& p = data.points[k];
            if (data.present[k] && p.completed() && std::isfinite(p.*share)) {
                painter.drawEllipse(At(frame, axes, p.value, p.*share * 100), 2.5, 2.5);
            }
        }
        // A brush left on would fill the area under the next path.
        painter.setBrush(Qt::NoBrush);
    }
}

}  // namespace

// The horizontal axis takes in both ends of the range, so it does not depend on which points are
// present. The vertical one starts from 0 and 10, which gives it an extent even before a point is
// completed.
CurveAxes AxesOf(const CurveData& data) {
    std::vector<double> values{data.range.from, data.range.to};
    std::vector<double> percents{0, 10};
    for (std::size_t k = 0; k < data.points.size(); ++k) {
        const SweepPoint& p = data.points[k];
        if (data.present[k] && p.completed()) {
            for (const double share : {p.fallShare, p.riseShare, p.exactFallShare, p.exactRiseShare}) {
                percents.push_back(share * 100);
            }
        }
    }
    if (data.targetShare) {
        // Keeps the target line below the top: a target share of 0.25 puts 30 % among the values
        // to cover.
        percents.push_back(*data.targetShare * 100 * 1.2);
    }
    return {AxisOver(values, data.range.scale == SweepScale::Logarithmic), AxisOver(percents, false, true)};
}

void PaintCurve(QPainter& painter, const QRect& rect, const CurveData& data, int fontPixels,
                FigureBackground background) {
    // Paired with the restore at the end, so the caller gets its painter back with the pen, font
    // and hints it had.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(rect,
                     background == FigureBackground::Screen ? colours::kPlotBackground : QColor(Qt::white));
    const QFont font = CurveFont(fontPixels);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QRectF frame = Frame(rect, fontPixels);
    const CurveAxes axes = AxesOf(data);
    const std::string separator = DecimalSeparator();
    const double line = fontPixels * 1.5;

    // The frame, the ticks and their texts.
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(frame);
    for (const Tick& tick : TicksOf(axes.x, separator)) {
        const double x = frame.left() + axes.x.position(tick.value) * frame.width();
        painter.drawLine(QPointF(x, frame.bottom()), QPointF(x, frame.bottom() + fontPixels / 3.0));
        const QString text = QString::fromStdString(tick.text);
        const double w = metrics.horizontalAdvance(text);
        // Starting half the text's width to the left centres the text under its tick.
        painter.drawText(QRectF(x - w / 2, frame.bottom() + fontPixels / 2.0, w + 2, line), Qt::AlignLeft,
                         text);
    }
    for (const Tick& tick : TicksOf(axes.y, separator)) {
        const double y = frame.bottom() - axes.y.position(tick.value) * frame.height();
        // A faint grid line, drawn before the curves so that they lie over it. The pen then goes
        // back to black, as the tick and its text are drawn with it.
        painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
        painter.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(QPointF(frame.left() - fontPixels / 3.0, y), QPointF(frame.left(), y));
        painter.drawText(
            QRectF(rect.left(), y - line / 2, frame.left() - rect.left() - fontPixels / 2.0, line),
            Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(tick.text));
    }
    const SweptValueInfo& info = InfoOf(data.range.value);
    const QString name =
        QString::fromLatin1(info.name) +
        (*info.unit != '\0' ? QStringLiteral(" [%1]").arg(QString::fromLatin1(info.unit)) : QString()) +
        (data.range.scale == SweepScale::Logarithmic ? QStringLiteral(", scala logaritmica") : QString());
    // With 12 pixel text the tick texts take 6 to 24 pixels below the frame and this name 23.4 to
    // 41.4, within the 45 that Frame leaves.
    painter.drawText(QRectF(frame.left(), frame.bottom() + line * 1.3, frame.width(), line), Qt::AlignHCenter,
                     name);
    // This heading takes the first of the two lines above the frame, the legend the second.
    painter.drawText(
        QRectF(rect.left(), rect.top(), frame.left() - rect.left() + frame.width(), line),
        Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("%  (tempi alla soglia del %1 % di E)")
            .arg(QString::fromStdString(FormatDigits(data.percent, Digits::Significant, 6, separator))));

    // The curves, clipped to the frame.
    painter.save();
    // Widened by 3 pixels so that dots of radius 2.5 on the edge of the frame are not cut.
    painter.setClipRect(frame.adjusted(-3, -3, 3, 3));
    if (data.targetShare) {
        const double y = frame.bottom() - axes.y.position(*data.targetShare * 100) * frame.height();
        painter.setPen(QPen(kTarget, 1.5, Qt::DotLine));
        painter.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
    }
    // Later series cover earlier ones: the dashed exact curves go first, and the fall curve, which
    // the mouse search follows, last.
    Series(painter, frame, axes, data, &SweepPoint::exactFallShare, QPen(kExactFall, 1.5, Qt::DashLine),
           false);
    Series(painter, frame, axes, data, &SweepPoint::exactRiseShare, QPen(kExactRise, 1.5, Qt::DashLine),
           false);
    Series(painter, frame, axes, data, &SweepPoint::riseShare, QPen(kRise, 1.5), true);
    Series(painter, frame, axes, data, &SweepPoint::fallShare, QPen(kFall, 1.5), true);
    painter.setPen(QPen(kStopped, 1.5));
    for (std::size_t k = 0; k < data.points.size(); ++k) {
        const SweepPoint& p = data.points[k];
        if (data.present[k] && !p.completed()) {
            const QPointF at = StoppedAt(frame, axes, p.value);
            painter.drawLine(at + QPointF(-3, -3), at + QPointF(3, 3));
            painter.drawLine(at + QPointF(-3, 3), at + QPointF(3, -3));
        }
    }
    // Lifts the clipping, which would otherwise hide the legend above the frame.
    painter.restore();

    // The legend, a line over the frame.
    struct Entry {
        QColor colour;
        Qt::PenStyle style;
        const char* text;
    };
    // Colours and line styles are repeated by hand from the Series calls above; a change there has
    // to be made here too.
    std::vector<Entry> entries{{kFall, Qt::SolidLine, "discesa (% di ton)"},
                               {kRise, Qt::SolidLine, "risalita (% di toff)"},
                               {kExactFall, Qt::DashLine, "discesa esatta"},
                               {kExactRise, Qt::DashLine, "risalita esatta"}};
    if (data.targetShare) {
        entries.push_back({kTarget, Qt::DotLine, "obiettivo"});
    }
    double x = frame.left();
    // The middle of the second line: 27 pixels down with 12 pixel text, where the frame starts at
    // 36.
    const double y = rect.top() + line * 1.5;
    for (const Entry& entry : entries) {
        painter.setPen(QPen(entry.colour, 2, entry.style));
        painter.drawLine(QPointF(x, y), QPointF(x + 2 * fontPixels, y));
        // The sample line is two font sizes long and half a size is left before the text: 24 and 6
        // pixels at size 12.
        x += 2.5 * fontPixels;
        painter.setPen(Qt::black);
        const QString text = QString::fromUtf8(entry.text);
        painter.drawText(QRectF(x, y - line / 2, metrics.horizontalAdvance(text) + 4, line), Qt::AlignVCenter,
                         text);
        x += metrics.horizontalAdvance(text) + 1.5 * fontPixels;
    }
    painter.restore();
}

CurvePlot::CurvePlot(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends move events just while a button is held, and the tooltip would
    // not follow the mouse.
    setMouseTracking(true);
    setMinimumSize(420, 260);
    // Tells Qt not to clear the widget before painting, which holds because PaintCurve fills the
    // whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CurvePlot::setData(const CurveData& data) {
    m_data = data;
    // PaintCurve works out its own axes from the same data, while the mouse search and the marker
    // use these; data changed without this line would set them apart.
    m_axes = AxesOf(m_data);
    update();
}

// Where the mouse looks for point k: its dot on the fall curve, or the bottom edge when it has no
// fall share to draw. k must be a valid index, and presence is for the caller to check, as pointAt
// does.
QPointF CurvePlot::pointPosition(std::int32_t k) const {
    const QRectF frame = Frame(rect(), kFontPixels);
    const SweepPoint& p = m_data.points[static_cast<std::size_t>(k)];
    if (!p.completed() || !std::isfinite(p.fallShare)) {
        return StoppedAt(frame, m_axes, p.value);
    }
    return At(frame, m_axes, p.value, p.fallShare * 100);
}

std::optional<std::int32_t> CurvePlot::pointAt(QPointF position) const {
    std::optional<std::int32_t> nearest;
    // The reach is 8 pixels, compared as squares to save the root: an offset of (6, 5) gives 61
    // and counts, (6, 6) gives 72 and does not. On equal distances the later point wins.
    double best = 8 * 8;
    for (std::size_t k = 0; k < m_data.points.size(); ++k) {
        if (!m_data.present[k]) {
            continue;
        }
        const QPointF d = pointPosition(static_cast<std::int32_t>(k)) - position;
        const double distance = d.x() * d.x() + d.y() * d.y();
        if (distance <= best) {
            best = distance;
            nearest = static_cast<std::int32_t>(k);
        }
    }
    return nearest;
}

// A stopped run has no times to show, so its text is the swept value and the reason it stopped.
QString CurvePlot::pointText(std::int32_t k) const {
    const SweepPoint& p = m_data.points[static_cast<std::size_t>(k)];
    const std::string separator = DecimalSeparator();
    const QString value = QString::fromStdString(ValueText(m_data.range.value, p.value, separator));
    if (!p.completed()) {
        return value + QStringLiteral(" ; ") + QString::fromStdString(p.stop);
    }
    const auto edge = [&](double seconds, double share, const char* phase) {
        EdgeTime time;
        // A time that is not finite marks an edge that did not reach the threshold; the wording
        // for it is left to EdgeTimeText.
        time.reached = std::isfinite(seconds);
        time.seconds = seconds;
        time.share = share;
        return QString::fromStdString(EdgeTimeText(time, phase, separator));
    };
    return value + QStringLiteral(" ; discesa ") + edge(p.fallSeconds, p.fallShare, "ton") +
           QStringLiteral(" ; risalita ") + edge(p.riseSeconds, p.riseShare, "toff") +
           QStringLiteral(" ; clic: mostra questa simulazione");
}

void CurvePlot::setMarker(std::optional<double> value) {
    // Setting the same value again, or none twice, costs no repaint.
    if (value != m_marker) {
        m_marker = value;
        update();
    }
}

void CurvePlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintCurve(painter, rect(), m_data, kFontPixels);
    if (m_marker && !m_data.points.empty()) {
        const double at = m_axes.x.position(*m_marker);
        // A marker outside the swept range is left out rather than drawn over the tick texts or
        // the margin.
        if (std::isfinite(at) && at >= 0 && at <= 1) {
            const QRectF frame = Frame(rect(), kFontPixels);
            const double x = frame.left() + at * frame.width();
            painter.setPen(QPen(kMarker, 2, Qt::SolidLine));
            painter.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
        }
    }
}

void CurvePlot::mouseMoveEvent(QMouseEvent* event) {
    const std::optional<std::int32_t> k = pointAt(event->position());
    const QString text = k ? pointText(*k) : QString();
    // Moves come for every small step of the mouse, so the tooltip is touched just when the text
    // changes. showText brings it up at once, without the usual hover delay; away from the points
    // the text is empty and the tooltip goes.
    if (toolTip() != text) {
        setToolTip(text);
        if (text.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(event->globalPosition().toPoint(), text, this);
        }
    }
}

void CurvePlot::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The same search as for the tooltip, so a click picks the point whose text is on show; a
        // click away from the points emits nothing. The number sent is the index into the data
        // last given to setData.
        if (const std::optional<std::int32_t> k = pointAt(event->position())) {
            emit pointClicked(*k);
        }
    }
}

}  // namespace vantelio
