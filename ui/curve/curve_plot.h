#pragma once

// The plot of the design curve: the measured fall time in % of ton and rise time in % of toff
// against the swept value (plot/curve_axes.h), the closed form's times as dashed lines, the
// target share as a dotted line, and the points whose runs stopped as crosses on the bottom
// edge. Painted by one routine for the window and the figures; the tooltip over a point gives its
// value and figures, a click on it chooses it.

#include <QWidget>
#include <optional>
#include <vector>

#include "core/curve/design_sweep.h"
#include "plot/curve_axes.h"
#include "ui/waveform/figure.h"

namespace vantelio {

// The axes of a curve: the swept value across, percent up from 0.
struct CurveAxes {
    CurveAxis x;
    CurveAxis y;
};
CurveAxes AxesOf(const CurveData& data);

// Paints the curve into rect, with fonts of the given pixel size.
void PaintCurve(QPainter& painter, const QRect& rect, const CurveData& data, int fontPixels,
                FigureBackground background = FigureBackground::Screen);

class CurvePlot : public QWidget {
    Q_OBJECT
  public:
    explicit CurvePlot(QWidget* parent = nullptr);
    void setData(const CurveData& data);
    const CurveData& data() const { return m_data; }
    // The point drawn nearest a widget position, within a few pixels.
    std::optional<std::int32_t> pointAt(QPointF position) const;
    // Where point k is drawn (its fall share; a stopped point on the bottom edge).
    QPointF pointPosition(std::int32_t k) const;
    // The tooltip text of point k.
    QString pointText(std::int32_t k) const;
    // A value of the swept quantity marked across the plot (a tuning slider's), or none.
    void setMarker(std::optional<double> value);
    const std::optional<double>& marker() const { return m_marker; }
    static inline const QColor kMarker{120, 0, 160};

  signals:
    void pointClicked(std::int32_t k);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    CurveData m_data;
    CurveAxes m_axes;  // of m_data
    std::optional<double> m_marker;
};

}  // namespace vantelio
