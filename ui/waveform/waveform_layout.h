#pragma once

// How the waveform window's controls follow its size: the plot follows it, the controls right
// of the plot keep to its right edge, those below it to its bottom edge, and where the window
// is lower than the designer's the controls from "Vo(t)" down move up, at most to just under
// "Soluzione esatta", the exact figures giving way to them. At the designer's size every control
// is where the designer put it. The comparison strip, while shown, takes its height from the
// plot's bottom.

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
    // Takes a part's controls; those over the plot (the scales) are its plot view's to place.
    void add(const PartControls& controls);
    // The controls with a place in the focus order, in that order.
    std::vector<QWidget*> focusOrder() const;
    // The window's smallest size without the comparison strip.
    static QSize SmallestSize();

    // Places every control for a form of the given size, with the strip (null or hidden: none)
    // under the time axis. Whether the exact figures have their room.
    bool place(QSize form, QWidget* strip, int stripHeight);

  private:
    enum class Anchor { Plot, RightTop, RightYielding, RightLower, Bottom, BottomRight, BelowPlot };
    struct Placed {
        QWidget* widget;
        PixelRect base;  // at the designer's size
        Anchor anchor;
        bool yields;  // an exact figure, hidden where it does not fit
        int tab;
    };
    std::vector<Placed> m_placed;
};

}  // namespace vantelio
