#include "ui/parts/histogram_view.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/text/number_text.h"
#include "ui/common/decimal_separator.h"
#include "ui/common/look.h"

namespace vantelio {
namespace {

QString Percent(double share) {
    return QString::fromStdString(FormatNumber(share * 100, NumberPattern::Fixed2, DecimalSeparator())) +
           QStringLiteral(" %");
}

}  // namespace

HistogramView::HistogramView(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Istogramma della discesa"));
    setMinimumHeight(120);
}

void HistogramView::setData(std::vector<std::int64_t> counts, double low, double high, double goal) {
    m_counts = std::move(counts);
    m_low = low;
    m_high = high;
    m_goal = goal;
    update();
}

void HistogramView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colours::kPlotBackground);
    if (m_counts.empty() || !(m_high > m_low)) {
        return;
    }
    const int text = fontMetrics().height();
    const QRect area = rect().adjusted(4, 4, -4, -(text + 6));
    const std::int64_t most = std::max<std::int64_t>(1, *std::max_element(m_counts.begin(), m_counts.end()));
    const double width = static_cast<double>(area.width()) / static_cast<double>(m_counts.size());
    for (std::size_t k = 0; k < m_counts.size(); ++k) {
        const int height =
            static_cast<int>(std::lround(static_cast<double>(area.height()) *
                                         static_cast<double>(m_counts[k]) / static_cast<double>(most)));
        const int left = area.left() + static_cast<int>(std::lround(width * static_cast<double>(k)));
        const int right = area.left() + static_cast<int>(std::lround(width * static_cast<double>(k + 1))) - 1;
        painter.fillRect(QRect(left, area.bottom() - height + 1, std::max(1, right - left), height), kBar);
    }
    painter.setPen(Qt::black);
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawText(QRect(area.left(), area.bottom() + 3, area.width(), text), Qt::AlignLeft,
                     Percent(m_low));
    painter.drawText(QRect(area.left(), area.bottom() + 3, area.width(), text), Qt::AlignRight,
                     Percent(m_high));
    if (std::isfinite(m_goal) && m_goal >= m_low && m_goal <= m_high) {
        const int x =
            area.left() + static_cast<int>(std::lround((m_goal - m_low) / (m_high - m_low) * area.width()));
        QPen dashed(kGoal, 2, Qt::DashLine);
        painter.setPen(dashed);
        painter.drawLine(x, area.top(), x, area.bottom());
        painter.drawText(QRect(area.left(), area.bottom() + 3, area.width(), text), Qt::AlignHCenter,
                         QStringLiteral("obiettivo: %1 di ton").arg(Percent(m_goal)));
    }
}

}  // namespace vantelio
