#pragma once

// Where a new window of the program opens when another one of it is on the screen: beside it,
// to the right or below, where the screen's available area has room for the whole window, so
// that the new one does not open exactly on top of the other. Without room the window system
// places it. Other instances of the program are found through a small file in the user's
// runtime folder, in which each instance keeps the frame of its main window.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

class QWidget;

namespace vantelio {

// The top left corner, for a window of the given frame size, beside the frame of another
// window within the available area; nothing without room.
std::optional<QPoint> PlaceBeside(const QRect& other, QSize frame, const QRect& available);

// The main windows of the other running instances, newest last.
std::vector<QRect> OtherInstancesWindows();
// Keeps this instance's main window in the file while it is shown; removes it when hidden.
void RegisterMainWindow(QWidget* window);

}  // namespace vantelio
