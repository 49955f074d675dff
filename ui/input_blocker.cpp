/*
 * Drops user input for as long as an InputBlocker exists. The constructor installs it as a filter
 * on the application object, so it sees events before their receivers do; the destructor drains
 * the queue and then removes the filter.
 */
#include "ui/input_blocker.h"

#include <QApplication>
#include <QEvent>

namespace vantelio {
namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::Drop:
        case QEvent::Close:
            return true;
        // Painting, timers and mouse moves, among others, pass through.
        default:
            return false;
    }
}

}  // namespace

InputBlocker::InputBlocker() {
    QCoreApplication::instance()->installEventFilter(this);
}

InputBlocker::~InputBlocker() {
    // Must run while the filter is still installed: a click queued during the run would otherwise
    // reach its button after the removal.
    processPendingEvents();
    QCoreApplication::instance()->removeEventFilter(this);
}

void InputBlocker::processPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
    if (IsUserInput(event->type())) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vantelio
