#pragma once

// A text box that holds a very long text (a pasted page, a number of a million digits) costs
// the toolkit a full layout of that text at every blink of its cursor: the line's layout is
// freed after each drawing, so each blink itemizes and shapes the whole text again. While such
// a box has the focus, its cursor stays on without blinking; the blinking comes back when the
// focus leaves it, or its text is short again.

#include <QObject>

class QLineEdit;

namespace vantelio {

// Longer texts than this keep a steady cursor.
inline constexpr int kSteadyCursorCharacters = 10000;

// Watches a text box.
void KeepLongTextCursorSteady(QLineEdit* box);

}  // namespace vantelio
