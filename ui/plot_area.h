#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <memory>

#include "plot/plot_drawing.h"
#include "plot/plot_mapping.h"

namespace vantelio {

// Picture1 of the waveform window: a picture area that keeps its drawing in a backing image
// sized in device pixels, so that it survives covering and stays crisp on dense screens.
// Mouse movements are reported in plot coordinates.
class PlotArea : public QWidget {
    Q_OBJECT
  public:
    explicit PlotArea(QWidget* parent = nullptr);

    // Erases every drawing: only the background colour is left.
    void clear();

    // Draws into the backing image until it is destroyed, then repaints the widget.
    class Drawing : public PlotCanvas {
      public:
        explicit Drawing(PlotArea& area);
        ~Drawing() override;
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;
        PlotGeometry plotGeometry() const override { return m_geometry; }
        void line(float x1, float y1, float x2, float y2, Ink ink) override;
        void column(int x, int yTop, int yBottom, Ink ink) override;

      private:
        QColor colour(Ink ink) const;
        QPainter& painter();
        PlotArea& m_area;
        PlotGeometry m_geometry;
        QPainter m_painter;  // active only while lines are drawn
        Ink m_ink = Ink::Default;
        bool m_penSet = false;
    };

    PlotGeometry plotGeometry() const;  // the drawing area in device pixels
    const QImage& image() const { return m_image; }
    QColor defaultColour() const;  // the default drawing colour: the button-text colour
    // Plot coordinates of a widget position.
    UserPoint toPlot(QPointF widgetPosition) const;

  signals:
    void cursorMoved(float x, float y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    static constexpr int kBorder = 2;
    QRect drawingRect() const;
    void ensureImage();

    QImage m_image;
};

}  // namespace vantelio
