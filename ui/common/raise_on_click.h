#pragma once

// Stacking that does not depend on the window manager. A press of a mouse button in a window of
// the program brings that window up. Most window managers do so themselves; metacity and mutter on X11 do not
// raise a window that already has the keyboard, so one that another of the program's windows covers (a
// waveform window that "Grafici" raised without the focus) would stay behind it while the user types into it.

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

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

// A window shown without the keyboard comes up over the others once the window manager has
// mapped it. Metacity and mutter stack a new window that is not given the keyboard under the
// active one, and a raise sent with the show comes before the map; a raise after the first
// exposure is honoured, as one from the active application.
class RaiseWhenMapped : public QObject {
  public:
    static void Show(QWidget& window) {
        window.show();
        window.raise();
        if (QWindow* handle = window.windowHandle()) {
            handle->installEventFilter(new RaiseWhenMapped(&window));
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            static_cast<QWidget*>(parent())->raise();
            watched->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    explicit RaiseWhenMapped(QWidget* window) : QObject(window) {}
};

}  // namespace vantelio
