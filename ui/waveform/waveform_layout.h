#pragma once

// How the waveform window's controls follow its size: the plot follows it, the controls right
// of the plot keep to its right edge, those below it to its bottom edge. The controls right of
// the plot from under "Soluzione esatta" down stand in a column of their own; where the window
// is lower than the designer's, the controls from "Vo(t)" down move up to just under "Soluzione
// esatta", the exact figures follow them, and the column scrolls (its bar takes its width from
// the plot). At the designer's size every control is where the designer put it. The comparison
// strip, while shown, takes its height from the plot's bottom.

#include <QScrollArea>
#include <QSize>
#include <QWidget>
#include <vector>

#include "ui/common/twips.h"
#include "ui/waveform/waveform_controls.h"

namespace vantelio {

// The designer's client area of the window.
inline constexpr TwipsRect kWaveformClientArea{0, 0, 18930, 10005};

// The smallest drawing area a window gets where the screen is too small for the designer's size.
inline constexpr QSize kSmallestPlot{480, 300};

class WaveformLayout {
  public:
    // The column right of the plot is made on the form.
    explicit WaveformLayout(QWidget* form);

    // Takes a part's controls; those over the plot (the scales) are its plot view's to place.
    // Those of the column move into it.
    void add(const PartControls& controls);
    // The column's scroll area, which brings a control into its view.
    QScrollArea* column() const { return m_column; }
    // The controls with a place in the focus order, in that order.
    std::vector<QWidget*> focusOrder() const;
    // The window's smallest size without the comparison strip.
    static QSize SmallestSize();

    // Places every control for a form of the given size, with the strip (null or hidden: none)
    // under the time axis.
    void place(QSize form, QWidget* strip, int stripHeight);

  private:
    // RightExact and RightLower stand in the column, placed in its own coordinates.
    enum class Anchor { Plot, RightTop, RightExact, RightLower, Bottom, BottomRight, BelowPlot };
    struct Placed {
        QWidget* widget;
        PixelRect base;  // at the designer's size, on the form
        Anchor anchor;
        int tab;
    };
    std::vector<Placed> m_placed;
    QScrollArea* m_column;
    QWidget* m_columnContent;
};

}  // namespace vantelio
