#pragma once

// A press of a mouse button in a window of the program brings that window up. Most window
// managers do so themselves; metacity and mutter on X11 do not raise a window that already has
// the keyboard, so one that another of the program's windows covers (a waveform window that
// "Grafici" raised without the focus) would stay behind it while the user types into it.

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace vantelio {

class RaiseOnClick : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(watched)->window();
            const Qt::WindowType type = window->windowType();
            if (window->isVisible() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool)) {
                window->raise();
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace vantelio
