#pragma once

// The Monte Carlo's fall shares as a histogram: a bar per bin over the span the draws were
// counted in, and the goal's share of ton as a dashed line, with the span's ends under it.

#include <QWidget>
#include <cstdint>
#include <vector>

class QPainter;

namespace vantelio {

// The histogram into area of any painter, on the background colour given: for the view and the
// parts' picture alike.
void DrawHistogram(QPainter& painter, const QRect& area, const std::vector<std::int64_t>& counts, double low,
                   double high, double goal, const QColor& background);

class HistogramView : public QWidget {
    Q_OBJECT
  public:
    explicit HistogramView(QWidget* parent = nullptr);

    // counts per bin over low..high (fractions of ton); goal: the goal's share, NaN for none.
    void setData(std::vector<std::int64_t> counts, double low, double high, double goal);
    const std::vector<std::int64_t>& counts() const { return m_counts; }

    static inline const QColor kBar{0, 0, 255};
    static inline const QColor kGoal{200, 0, 0};

  protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override { return {600, 160}; }

  private:
    std::vector<std::int64_t> m_counts;
    double m_low = 0;
    double m_high = 1;
    double m_goal = 0;
};

}  // namespace vantelio
