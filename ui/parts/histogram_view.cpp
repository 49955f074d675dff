/*
 * Draws a histogram with a painter and wraps the drawing in a widget. setData stores the counts
 * and the span, describes them in words for assistive tools and asks for a repaint; paintEvent
 * then passes the stored values to DrawHistogram. That function keeps no state, so it can draw the
 * same figure on another painter.
 */
#include "ui/parts/histogram_view.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/text/number_text.h"
#include "ui/common/decimal_separator.h"
#include "ui/common/look.h"

namespace vantelio {
namespace {

// Takes a fraction, not a percentage: 0.25 is written as 25 followed by " %".
QString Percent(double share) {
    return QString::fromStdString(FormatNumber(share * 100, NumberPattern::Fixed2, DecimalSeparator())) +
           QStringLiteral(" %");
}

}  // namespace

HistogramView::HistogramView(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Istogramma della discesa"));
    // Its height fixed, about seven lines of text: the window's room goes to the values' table.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Measured once, with the font at construction: a line height of 16 pixels gives 112. The
    // fixed height prevails over that of sizeHint.
    setFixedHeight(fontMetrics().height() * 7);
}

void HistogramView::setData(std::vector<std::int64_t> counts, double low, double high, double goal) {
    m_counts = std::move(counts);
    m_low = low;
    m_high = high;
    m_goal = goal;
    // Summed from m_counts, as counts has been moved from. Counts of 2, 5 and 3 read as 10
    // circuits in 3 classes.
    std::int64_t counted = 0;
    for (const std::int64_t count : m_counts) {
        counted += count;
    }
    QString text = QStringLiteral("%1 circuiti in %2 classi da %3 a %4 di ton")
                       .arg(counted)
                       .arg(m_counts.size())
                       .arg(Percent(low), Percent(high));
    // NaN stands for no goal. A finite goal outside the span is still named here, though it is not
    // drawn.
    if (std::isfinite(goal)) {
        text += QStringLiteral("; obiettivo: %1 di ton").arg(Percent(goal));
    }
    setAccessibleDescription(text);
    update();
}

void HistogramView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    DrawHistogram(painter, rect(), m_counts, m_low, m_high, m_goal, colours::kPlotBackground);
}

void DrawHistogram(QPainter& painter, const QRect& box, const std::vector<std::int64_t>& counts, double low,
                   double high, double goal, const QColor& background) {
    painter.fillRect(box, background);
    // Rules out the divisions by zero below; written this way, the test also catches a NaN end.
    if (counts.empty() || !(high > low)) {
        return;
    }
    const int text = painter.fontMetrics().height();
    // The strip under the bars holds the labels: they start 3 pixels below the area and leave pad
    // free beneath them.
    const int pad = std::max(4, text / 4);
    const QRect area = box.adjusted(pad, pad, -pad, -(text + pad + 2));
    // The tallest bar fills the area. The floor of 1 avoids dividing by zero when the counts are
    // all 0.
    const std::int64_t most = std::max<std::int64_t>(1, *std::max_element(counts.begin(), counts.end()));
    const double width = static_cast<double>(area.width()) / static_cast<double>(counts.size());
    for (std::size_t k = 0; k < counts.size(); ++k) {
        const int height = static_cast<int>(std::lround(
            static_cast<double>(area.height()) * static_cast<double>(counts[k]) / static_cast<double>(most)));
        // Edges are rounded from k, not added up, so errors do not accumulate. With 8 bins on 100
        // pixels the first bars cover columns 0 to 11 and 13 to 23, one column apart.
        const int left = area.left() + static_cast<int>(std::lround(width * static_cast<double>(k)));
        const int right = area.left() + static_cast<int>(std::lround(width * static_cast<double>(k + 1))) - 1;
        painter.fillRect(QRect(left, area.bottom() - height + 1, std::max(1, right - left), height),
                         HistogramView::kBar);
    }
    painter.setPen(Qt::black);
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    const QRect under(area.left(), area.bottom() + 3, area.width(), text);
    painter.drawText(under, Qt::AlignLeft, Percent(low));
    painter.drawText(under, Qt::AlignRight, Percent(high));
    if (std::isfinite(goal) && goal >= low && goal <= high) {
        // From 0 to 0.5 on 400 pixels, a goal of 0.1 lies 80 pixels from the left.
        const int x = area.left() + static_cast<int>(std::lround((goal - low) / (high - low) * area.width()));
        QPen dashed(HistogramView::kGoal, std::max(2, text / 8), Qt::DashLine);
        painter.setPen(dashed);
        painter.drawLine(x, area.top(), x, area.bottom());
        painter.drawText(under, Qt::AlignHCenter, QStringLiteral("obiettivo: %1 di ton").arg(Percent(goal)));
    }
}

}  // namespace vantelio
