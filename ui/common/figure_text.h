#pragma once

// A label that shows a figure under a name: its text, and the same text as its accessible
// description, since a screen reader reads the name where one is set and not the text.

#include <QLabel>
#include <QString>

namespace vantelio {

inline void ShowFigureText(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleDescription(text);
}

}  // namespace vantelio
