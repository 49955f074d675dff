#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "plot/plot_drawing.h"
#include "plot/plot_mapping.h"

namespace vantelio {

// Picture1 of the waveform window: a picture area that keeps its drawing in a backing image
// sized in device pixels, so that it survives covering and stays crisp on dense screens.
// Mouse movements are reported in plot coordinates; wheel turns, drags with the left button,
// double-clicks and the zoom keys as requests about the time axis, in positions across the
// drawing area (0 at its left edge, 100 at its right).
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
    // The widget position of a point of the drawing (x 0..100 across, y in the bands' units).
    QPointF toWidget(double x, double y) const;
    // The mark on the selected trace at the sample under the pointer, or none.
    void setPointerMark(std::optional<QPointF> at);
    const std::optional<QPointF>& pointerMark() const { return m_pointerMark; }

    // Whether a zoomed part of the axis is shown: Esc then asks for the whole plot.
    void setZoomed(bool zoomed) { m_zoomed = zoomed; }

    // A cursor's vertical line over the drawing, at a position across the drawing area, with
    // its name at the top. Painted over the backing image, not into it: moving a mark repaints
    // only the strips where it was and where it is.
    struct Mark {
        double across;
        QString name;
        bool operator==(const Mark&) const = default;
    };
    void setMarks(const std::vector<Mark>& marks);
    const std::vector<Mark>& marks() const { return m_marks; }
    // The widget rectangle that a mark covers, and what changes between two sets of marks: the
    // strips of the marks that are in one and not in the other.
    QRect markRect(const Mark& mark) const;
    QRegion changedRegion(const std::vector<Mark>& before, const std::vector<Mark>& after) const;

  signals:
    void cursorMoved(float x, float y);
    // The pointer has left the plot.
    void pointerLeft();
    // Zoom by factor (below 1: in) about a position across the area.
    void zoomRequested(double across, double factor);
    // Move the shown part by a share of its width.
    void panRequested(double share);
    // Show the part between two positions across the area.
    void intervalSelected(double acrossA, double acrossB);
    void wholeRequested();
    // The drawing area has another size: its drawing is stretched until drawn again.
    void resized();
    // A click (press and release in one place) at a position across the area; with Shift held,
    // for cursor B.
    void clicked(double across, bool shift);
    // Alt+Left or Alt+Right (with Shift: cursor B): a cursor one sample to the left or right.
    void cursorStepRequested(bool cursorB, int steps);
    // Delete: both cursors off the plot.
    void cursorsRemoved();
    // A or B: the cursor at the middle of the view, placed from the keyboard.
    void cursorPlaceRequested(bool cursorB);
    // A double-click, whose first click was reported as a click: before wholeRequested.
    void doubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    static constexpr int kBorder = 2;
    QRect drawingRect() const;
    void ensureImage();

    QImage m_image;
    bool m_zoomed = false;
    // A drag with the left button: where it started and where it is, in widget pixels.
    std::optional<QPointF> m_dragFrom;
    QPointF m_dragTo;
    bool m_selecting = false;
    std::vector<Mark> m_marks;
    std::optional<QPointF> m_pointerMark;
};

}  // namespace vantelio
