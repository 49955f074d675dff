#include "ui/waveform/waveform_layout.h"

#include <QApplication>
#include <QRect>
#include <QStyle>
#include <algorithm>

namespace vantelio {
namespace {

constexpr TwipsRect kPlotRect{120, 120, 15015, 9135};
// The controls right of the plot start at this x. The column starts under "Soluzione esatta",
// with the exact figures; from kRightLower on ("Vo(t)" and below) come the controls that move up
// to the column's top where the window is lower than the designer's.
constexpr int kRightColumn = 15360;
constexpr int kRightLower = 5280;
constexpr int kRightUpperEnd = 2280 + 300 + 60;  // under "Soluzione esatta"

// The column's top left on the form: the controls in it are placed from there.
QPoint ColumnOrigin() {
    return {TwipsToPixels(kRightColumn), TwipsToPixels(kRightUpperEnd)};
}

int ScrollBarWidth(const QWidget* widget) {
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
}

}  // namespace

WaveformLayout::WaveformLayout(QWidget* form)
    : m_column(new QScrollArea(form)), m_columnContent(new QWidget) {
    m_column->setObjectName(QStringLiteral("figuresColumn"));
    m_column->setFrameShape(QFrame::NoFrame);
    m_column->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_column->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_column->setFocusPolicy(Qt::NoFocus);
    m_column->setWidgetResizable(false);
    // The form's face shows through.
    m_column->viewport()->setAutoFillBackground(false);
    m_columnContent->setAutoFillBackground(false);
    m_column->setWidget(m_columnContent);
    m_columnContent->show();
}

void WaveformLayout::add(const PartControls& controls) {
    const QPoint columnOrigin = ColumnOrigin();
    for (const PartControl& control : controls) {
        const WaveformControlRow& row = *control.row;
        if (row.role == WaveformWindowRole::Scale) {
            continue;
        }
        Anchor anchor = Anchor::Bottom;
        const bool exactFigure =
            row.role == WaveformWindowRole::ExactFigure || row.role == WaveformWindowRole::UseCapacitance;
        if (row.kind == ControlKind::Plot) {
            anchor = Anchor::Plot;
        } else if (row.rect.left >= kRightColumn) {
            anchor = row.rect.top >= kRightLower ? Anchor::RightLower
                                                 : (exactFigure ? Anchor::RightExact : Anchor::RightTop);
        } else if (row.role == WaveformWindowRole::TimeAxis) {
            anchor = Anchor::BelowPlot;
        } else if (row.rect.left >= kPlotRect.left + kPlotRect.width / 2) {
            anchor = Anchor::BottomRight;
        }
        PixelRect base = ToPixels(row.rect);
        if (anchor == Anchor::RightExact || anchor == Anchor::RightLower) {
            // A control hidden on purpose stays hidden in its new place.
            const bool hidden =
                control.widget->isHidden() && control.widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
            control.widget->setParent(m_columnContent);
            control.widget->setVisible(!hidden);
            base.x -= columnOrigin.x();
            base.y -= columnOrigin.y();
        }
        m_placed.push_back({control.widget, base, anchor, row.tab});
    }
}

std::vector<QWidget*> WaveformLayout::focusOrder() const {
    std::vector<const Placed*> tabbed;
    for (const Placed& p : m_placed) {
        if (p.tab >= 0) {
            tabbed.push_back(&p);
        }
    }
    std::sort(tabbed.begin(), tabbed.end(), [](const Placed* a, const Placed* b) { return a->tab < b->tab; });
    std::vector<QWidget*> order;
    for (const Placed* p : tabbed) {
        order.push_back(p->widget);
    }
    return order;
}

QSize WaveformLayout::SmallestSize() {
    // Smaller than the designer's size only where the screen needs it: the plot keeps at least
    // kSmallestPlot beside the column's scroll bar, and the controls right of it at least their
    // top ones and the column's first from "Vo(t)" down.
    const PixelRect client = ToPixels(kWaveformClientArea);
    const PixelRect plot = ToPixels(kPlotRect);
    const int lowerRight = TwipsToPixels(kWaveformClientArea.height - kRightLower);
    // The drawing area is the plot area within its sunken border of 2 pixels a side.
    constexpr int kBorders = 2 * 2;
    return {
        std::max(kSmallestPlot.width() + kBorders + client.width - plot.width + ScrollBarWidth(nullptr), 0),
        std::max(kSmallestPlot.height() + kBorders + client.height - plot.height,
                 TwipsToPixels(kRightUpperEnd) + lowerRight)};
}

void WaveformLayout::place(QSize form, QWidget* strip, int stripHeight) {
    const PixelRect client = ToPixels(kWaveformClientArea);
    const QPoint columnOrigin = ColumnOrigin();
    const QSize columnContent(client.width - columnOrigin.x(), client.height - columnOrigin.y());
    const int dw = form.width() - client.width;
    const int dh = form.height() - client.height;
    // Lower than the designer's: the column scrolls, its bar beside the plot.
    const bool low = dh < 0;
    const int bar = low ? ScrollBarWidth(m_column) : 0;
    // How much wider the plot is than the designer's; the controls right of it move by as much.
    const int plotDw = dw - bar;
    // In the low column, the controls from "Vo(t)" down come first, the exact figures after them.
    const int lowerUp = TwipsToPixels(kRightLower) - columnOrigin.y();
    const int exactDown = TwipsToPixels(kWaveformClientArea.height - kRightLower);
    const int below = strip != nullptr && !strip->isHidden() ? stripHeight : 0;
    for (const Placed& p : m_placed) {
        QRect r(p.base.x, p.base.y, p.base.width, p.base.height);
        switch (p.anchor) {
            case Anchor::Plot:
                r.setSize({p.base.width + plotDw, p.base.height + dh - below});
                break;
            case Anchor::RightTop:
                r.translate(plotDw, 0);
                break;
            case Anchor::RightExact:
                r.translate(0, low ? exactDown : 0);
                break;
            case Anchor::RightLower:
                r.translate(0, low ? -lowerUp : 0);
                break;
            case Anchor::Bottom:
                r.translate(0, dh);
                break;
            case Anchor::BottomRight:
                r.translate(plotDw, dh);
                break;
            case Anchor::BelowPlot:
                r.translate(0, dh - below);
                r.setWidth(p.base.width + plotDw);
                if (below > 0) {
                    strip->setGeometry(r.left(), r.bottom() + 1, r.width(), below);
                }
                break;
        }
        if (p.widget->geometry() != r) {
            p.widget->setGeometry(r);
        }
    }
    m_column->setVerticalScrollBarPolicy(low ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_column->setGeometry(columnOrigin.x() + plotDw, columnOrigin.y(), columnContent.width() + bar,
                          std::max(form.height() - columnOrigin.y(), 0));
    if (m_columnContent->size() != columnContent) {
        m_columnContent->resize(columnContent);
    }
}

}  // namespace vantelio
