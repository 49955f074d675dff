#pragma once

// Where a new window of the program opens when another one of it is on the screen: beside it,
// to the right or below, where the screen's available area has room for the whole window, so
// that the new one does not open exactly on top of the other. Without room the window system
// places it. Other instances of the program are found through a small file in the user's
// runtime folder, in which each instance keeps the frame of its main window.

#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>
#include <optional>
#include <vector>

class QWidget;

namespace vantelio {

// The top left corner, for a window of the given frame size, beside the frame of another
// window within the available area; nothing without room.
std::optional<QPoint> PlaceBeside(const QRect& other, QSize frame, const QRect& available);

// The frame of a new waveform window: at its full frame size beside the main window (right,
// below, left or above) where the available area has room; otherwise at full size anywhere
// clear of keepClear (the main window's verification fields and "Grafici", so over its design
// area at most); otherwise as large as the largest such place allows, no smaller than smallest
// in either direction. Where not even that fits: at the smallest size (within the available
// area), where it covers the least of keepClear. Nothing only where the area is empty.
std::optional<QRect> PlaceWaveformWindow(const QRect& mainFrame, const QRect& keepClear, QSize full,
                                         QSize smallest, const QRect& available);

// The main windows of the other running instances, newest last.
std::vector<QRect> OtherInstancesWindows();

// A window no larger than the available area of the screen, its frame included (a margin for
// it), where that is smaller than the window.
void FitWithinScreen(QWidget& window, const QScreen* screen);
// Keeps this instance's main window in the file while it is shown; removes it when hidden.
void RegisterMainWindow(QWidget* window);

}  // namespace vantelio
