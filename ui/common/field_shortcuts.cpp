/*
 * Filters the field's ShortcutOverride events, by which Qt asks the focused widget whether it
 * wants a key before any shortcut gets it. The filter answers in the field's place, and as the
 * field's child it is deleted with it.
 */
#include "ui/common/field_shortcuts.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace vantelio {
namespace {

class ShortcutPassage : public QObject {
  public:
    ShortcutPassage(QLineEdit* field, std::vector<QAction*> actions) : QObject(field) {
        for (QAction* action : actions) {
            m_actions.emplace_back(action);
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const auto* field = qobject_cast<QLineEdit*>(watched);
            for (const QPointer<QAction>& action : m_actions) {
                // Compares only the first key combination of a shortcut, and skips actions that
                // are deleted or disabled, so their keys stay with the field.
                if (action && action->isEnabled() && key->keyCombination() == action->shortcut()[0]) {
                    const bool fieldCopies =
                        key->matches(QKeySequence::Copy) && field != nullptr && field->hasSelectedText();
                    if (!fieldCopies) {
                        // Not the field's: the window's shortcut takes the key.
                        event->ignore();
                        // Stops the event here; passed on, the line edit could still accept it and
                        // keep the key.
                        return true;
                    }
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::vector<QPointer<QAction>> m_actions;
};

}  // namespace

void PassShortcutsThrough(QLineEdit* field, std::vector<QAction*> actions) {
    field->installEventFilter(new ShortcutPassage(field, std::move(actions)));
}

}  // namespace vantelio
