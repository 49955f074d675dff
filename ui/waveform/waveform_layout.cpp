#include "ui/waveform/waveform_layout.h"

#include <QRect>
#include <algorithm>

namespace vantelio {
namespace {

constexpr TwipsRect kPlotRect{120, 120, 15015, 9135};
// The controls right of the plot start at this x; from this y on (Option3 and below) they may
// move up, down to just under "Soluzione esatta", where the window is lower than the designer's.
constexpr int kRightColumn = 15360;
constexpr int kRightLower = 5280;
constexpr int kRightUpperEnd = 2280 + 300 + 60;  // under "Soluzione esatta"

}  // namespace

void WaveformLayout::add(const PartControls& controls) {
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
                                                 : (exactFigure ? Anchor::RightYielding : Anchor::RightTop);
        } else if (row.role == WaveformWindowRole::TimeAxis) {
            anchor = Anchor::BelowPlot;
        } else if (row.rect.left >= kPlotRect.left + kPlotRect.width / 2) {
            anchor = Anchor::BottomRight;
        }
        const bool yields = anchor == Anchor::RightYielding && row.role == WaveformWindowRole::ExactFigure;
        m_placed.push_back({control.widget, ToPixels(row.rect), anchor, yields, row.tab});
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
    // kSmallestPlot, and the controls right of it move up no further than under "Soluzione esatta".
    const PixelRect client = ToPixels(kWaveformClientArea);
    const PixelRect plot = ToPixels(kPlotRect);
    const int lowerRight = TwipsToPixels(kWaveformClientArea.height - kRightLower);
    // The drawing area is the plot area within its sunken border of 2 pixels a side.
    constexpr int kBorders = 2 * 2;
    return {std::max(kSmallestPlot.width() + kBorders + client.width - plot.width, 0),
            std::max(kSmallestPlot.height() + kBorders + client.height - plot.height,
                     TwipsToPixels(kRightUpperEnd) + lowerRight)};
}

bool WaveformLayout::place(QSize form, QWidget* strip, int stripHeight) {
    const PixelRect client = ToPixels(kWaveformClientArea);
    const int dw = form.width() - client.width;
    const int dh = form.height() - client.height;
    const int mostUp = TwipsToPixels(kRightLower - kRightUpperEnd);
    const int lowerDy = std::clamp(dh, -mostUp, 0);
    const int below = strip != nullptr && !strip->isHidden() ? stripHeight : 0;
    for (const Placed& p : m_placed) {
        QRect r(p.base.x, p.base.y, p.base.width, p.base.height);
        switch (p.anchor) {
            case Anchor::Plot:
                r.setSize({p.base.width + dw, p.base.height + dh - below});
                break;
            case Anchor::RightTop:
            case Anchor::RightYielding:
                r.translate(dw, 0);
                break;
            case Anchor::RightLower:
                r.translate(dw, lowerDy);
                break;
            case Anchor::Bottom:
                r.translate(0, dh);
                break;
            case Anchor::BottomRight:
                r.translate(dw, dh);
                break;
            case Anchor::BelowPlot:
                r.translate(0, dh - below);
                r.setWidth(p.base.width + dw);
                if (below > 0) {
                    strip->setGeometry(r.left(), r.bottom() + 1, r.width(), below);
                }
                break;
        }
        if (p.widget->geometry() != r) {
            p.widget->setGeometry(r);
        }
    }
    // The exact figures give way to the measurements moved up under them.
    const int lowerTop = TwipsToPixels(kRightLower) + lowerDy;
    bool room = true;
    for (const Placed& p : m_placed) {
        if (p.yields) {
            const bool fits = p.base.y + p.base.height <= lowerTop;
            p.widget->setVisible(fits);
            room = room && fits;
        }
    }
    return room;
}

}  // namespace vantelio
