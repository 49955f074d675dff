/*
 * While a box with the focus holds more than kSteadyCursorCharacters characters, an event filter
 * on it sets the flash time of the whole application to 0; the saved time returns afterwards.
 */
#include "ui/waveform/long_text_cursor.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>

namespace vantelio {
namespace {

class SteadyCursor : public QObject {
  public:
    explicit SteadyCursor(QLineEdit* box) : QObject(box), m_box(box) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this] { update(); });
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // The direction comes from the event itself, not from hasFocus().
            update(event->type() == QEvent::FocusIn);
        }
        return false;
    }

  private:
    // The application's flash time is read by the box that has the focus, and only by it.
    void update(bool focused) {
        const bool steady = focused && m_box->text().size() > kSteadyCursorCharacters;
        // s_steadyFor names the box whose 0 is in force, so a second call while steady cannot save
        // that 0 as the time to restore.
        if (steady && !s_steadyFor) {
            s_savedFlashTime = QApplication::cursorFlashTime();
            s_steadyFor = m_box;
            QApplication::setCursorFlashTime(0);
        } else if (!steady && s_steadyFor == m_box) {
            s_steadyFor = nullptr;
            QApplication::setCursorFlashTime(s_savedFlashTime);
        }
    }
    void update() { update(m_box->hasFocus()); }

    QLineEdit* m_box;
    static inline QLineEdit* s_steadyFor = nullptr;
    static inline int s_savedFlashTime = 1000;
};

}  // namespace

void KeepLongTextCursorSteady(QLineEdit* box) {
    // The box owns the filter as its QObject parent.
    new SteadyCursor(box);
}

}  // namespace vantelio
