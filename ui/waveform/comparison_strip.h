#pragma once

// Under the plot, while the plot compares: the legend of the reference traces, each named by
// what differs in its circuit from the run shown and drawn with a sample of its lines, and the
// panel "Cursori" with each cursor's time and values and their differences (plot/sample_cursors.h).
// Hidden while there is no reference and no cursor.

#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <array>
#include <vector>

#include "plot/sample_cursors.h"
#include "plot/trace_bands.h"

class QTimer;

namespace vantelio {

// A row of the legend: the line colours of a reference's Vi and Vo, and its text.
struct LegendRow {
    std::array<QColor, kTraceBands.size()> colours;
    QString text;
};

class ReferenceLegend : public QWidget {
  public:
    explicit ReferenceLegend(QWidget* parent);
    void setRows(const std::vector<LegendRow>& rows);
    const std::vector<LegendRow>& rows() const { return m_rows; }
    // The width its rows take.
    int rowsWidth() const;
    // Paints the rows into rect, a row each of the given height: for the window and the figures.
    static void Paint(QPainter& painter, const std::vector<LegendRow>& rows, const QRect& rect,
                      int rowHeight);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<LegendRow> m_rows;
};

class PlotView;

class ComparisonStrip : public QWidget {
    Q_OBJECT
  public:
    explicit ComparisonStrip(QWidget* parent);

    // Shows what the view compares: its references by what differs from its run, and its
    // cursors; shown while there is something to compare, also through a run, so that the plot
    // keeps its size. A click's cursor brings the strip only once no double-click came, so that
    // the plot does not shrink and grow back under a double-click.
    void follow(PlotView* view);

    // The strip's height for its rows, in pixels.
    int preferredHeight() const;
    ReferenceLegend* legend() const { return m_legend; }
    // The cursor panel's figures: A, B, Δt, ΔVo, 1/Δt; their whole texts.
    QLabel* cursorFigure(std::size_t k) const { return m_figures.at(k); }
    QLabel* cursorTitle() const { return m_title; }
    const QString& cursorText(std::size_t k) const { return m_texts.at(k); }
    const std::array<QString, 5>& cursorTexts() const { return m_texts; }

    void setLegend(const std::vector<LegendRow>& rows);
    // The cursor texts; none while no run is shown.
    void setCursorTexts(const CursorPanelTexts* texts);

  signals:
    // The strip was shown or hidden: the window places its controls again.
    void shownChanged();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showComparison();
    void place();
    // Each figure's text, shortened with "…" where its label is narrower (the whole text stays
    // its description and its tooltip).
    void fitTexts();

    PlotView* m_view = nullptr;
    QTimer* m_clickDelay = nullptr;
    ReferenceLegend* m_legend;
    std::array<QString, 5> m_texts;
    QLabel* m_title;
    std::array<QLabel*, 5> m_figures{};
};

}  // namespace vantelio
