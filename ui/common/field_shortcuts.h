#pragma once

// A text field keeps some of the window's keys for itself (Ctrl+E moves to the end of its line,
// Ctrl+C copies its text): passed through, those keys reach the window's commands from the
// field too. Ctrl+C stays the field's while it has a selection of its own to copy.

#include <vector>

class QAction;
class QLineEdit;

namespace vantelio {

// The actions' shortcuts, while each is enabled, go from the field to the window.
void PassShortcutsThrough(QLineEdit* field, std::vector<QAction*> actions);

}  // namespace vantelio
