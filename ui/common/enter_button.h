#pragma once

// A push button that Enter presses too while it has the focus, as Space does: outside dialogs a
// plain QPushButton takes Space alone.

#include <QKeyEvent>
#include <QPushButton>

namespace vantelio {

class EnterButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

}  // namespace vantelio
