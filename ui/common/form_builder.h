#pragma once

#include <QLineEdit>
#include <QWidget>
#include <array>
#include <span>
#include <string>
#include <string_view>

class QPainter;

#include "ui/common/look.h"
#include "ui/common/twips.h"

namespace vantelio {

// Plot: the waveform window's plot area, which the window makes itself (ui/waveform/plot_area.h).
enum class ControlKind { Label, TextBox, Button, Picture, Radio, CheckBox, Plot };

// How a control looks, beyond its kind.
enum class Look {
    Face,          // the window's face colour
    Design,        // RGB(192, 192, 255)
    Verification,  // RGB(255, 192, 192)
    Contact,       // cyan, single sunken border
    DesignResult,  // design colour, blue text, single sunken border, right-aligned
    ValueBox,      // white, single-line border, right-aligned
    Hidden,        // never shown and never focused (the empty picture that clears the plot)
};

// A control as CreateControl makes it: its designer name (used as object name), kind, text or
// caption at start (UTF-8), place, font, look and accessible name (text boxes and labels).
struct ControlLook {
    const char* name;
    ControlKind kind;
    const char* text;
    TwipsRect rect;
    FontRole font;
    Look look;
    const char* accessibleName = nullptr;
};

// One control of a window as the designer laid it out, with what it is to its window beyond its
// look (WindowRole: an enum of the window's own, whose None marks the controls it keeps no
// member for), its slot within the role and its place in the window's keyboard focus order (-1:
// none of its own).
template <class WindowRole>
struct ControlLayout : ControlLook {
    WindowRole role = WindowRole::None;
    int slot = 0;
    int tab = -1;

    constexpr const ControlLook& control() const { return *this; }
};

// A window's caption, icon and window font, and the form that holds its controls at their
// places: the client area, at its fixed size, inside a scroll area, so that on a screen smaller
// than the area every control can still be reached, at its place and size. The window opens at
// the client area's size, or as large as the screen's available area allows.
QWidget* SetUpWindow(QWidget* window, const QString& caption, TwipsRect clientArea);

// The same for a window whose controls follow its size (the window places them): the form fills
// the window, which opens at the client area's size or as large as the screen allows.
QWidget* SetUpResizableWindow(QWidget* window, const QString& caption, TwipsRect clientArea);

// What window managers add to a client area before the window is shown and its real frame is
// known: a frame of a few pixels at the sides and a title bar.
inline constexpr QSize kTypicalFrame{12, 40};

// The size a window of the given client area opens at on a screen's available area, with room
// for the frame the window manager adds.
QSize FittedWindowSize(QSize clientArea, const QRect& available);

// Creates the control as a child of parent, at its place and size.
QWidget* CreateControl(QWidget* parent, const ControlLook& control);

// A control that CreateControl made, as the kind its table row says; a row of another kind
// stops the program at once.
template <class Widget>
Widget* As(QWidget* control) {
    auto* widget = qobject_cast<Widget*>(control);
    if (widget == nullptr) {
        qFatal("control %s is not of the expected kind", qPrintable(control->objectName()));
    }
    return widget;
}

// Chains the keyboard focus through the controls in their order, up to the first null one.
void SetFocusOrder(std::span<QWidget* const> controls);

// The focus frame of a picture area: one-pixel dotted, along the inside of the given rectangle.
void DrawFocusFrame(QPainter& painter, const QRect& inside);

// The text colour of a text box.
void SetTextColour(QWidget* textBox, const QColor& colour);
QColor TextColour(const QWidget* textBox);

}  // namespace vantelio
