#include "ui/waveform/waveform_actions.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "ui/common/result_files.h"

namespace vantelio {

WaveformActions::WaveformActions(QWidget* window, QWidget* menu, std::function<FigureSource()> figure,
                                 std::function<RunRecord()> run)
    : QObject(window), m_figure(std::move(figure)), m_run(std::move(run)) {
    const auto make = [&](const QString& text, const QKeySequence& keys, std::function<void()> act) {
        auto* action = new QAction(text, window);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // A shortcut can reach a disabled action's slot through a queued trigger: every slot checks.
        connect(action, &QAction::triggered, this, [this, act] {
            if (m_run()) {
                act();
            }
        });
        window->addAction(action);
        menu->addAction(action);
        return action;
    };
    m_actions = {
        make(QStringLiteral("Copia immagine"), QKeySequence(Qt::CTRL | Qt::Key_C),
             [this] { CopyFigure(m_figure()); }),
        make(QStringLiteral("Salva immagine..."), QKeySequence(Qt::CTRL | Qt::Key_S),
             [this, window] { SaveFigure(window, m_figure()); }),
        make(QStringLiteral("Esporta dati..."), QKeySequence(Qt::CTRL | Qt::Key_E),
             [this, window] {
                 // The record stays held until the file is written, whatever happens meanwhile.
                 const RunRecord shown = m_run();
                 ExportSamples(window, *shown);
             }),
        make(QStringLiteral("Stampa..."), QKeySequence(Qt::CTRL | Qt::Key_P),
             [this, window] { PrintFigure(window, m_figure()); }),
    };
    const auto plain = [&](const QString& text, const QKeySequence& keys) {
        auto* action = new QAction(text, window);
        if (text.isEmpty()) {
            action->setSeparator(true);
        }
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
        menu->addAction(action);
        return action;
    };
    plain({}, {});
    m_keepReference = plain(QStringLiteral("Tieni come riferimento"), QKeySequence(Qt::CTRL | Qt::Key_R));
    m_removeReferences = plain(QStringLiteral("Rimuovi riferimenti"), {});
    plain({}, {});
    m_designCurve = plain(QStringLiteral("Curva di progetto..."), QKeySequence(Qt::CTRL | Qt::Key_K));
    menu->setContextMenuPolicy(Qt::ActionsContextMenu);
    setAvailable(false, false);
}

void WaveformActions::setAvailable(bool runShown, bool hasReferences) {
    for (QAction* action : m_actions) {
        action->setEnabled(runShown);
    }
    m_keepReference->setEnabled(runShown);
    m_designCurve->setEnabled(runShown);
    m_removeReferences->setEnabled(hasReferences);
}

void WaveformActions::passShortcutsThrough(QLineEdit* field) {
    field->installEventFilter(this);
}

bool WaveformActions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto* field = qobject_cast<QLineEdit*>(watched);
        for (const QAction* action : m_actions) {
            if (action->isEnabled() && key->keyCombination() == action->shortcut()[0]) {
                const bool fieldCopies = action == copy() && field != nullptr && field->hasSelectedText();
                if (!fieldCopies) {
                    // Not the field's: the window's shortcut takes the key.
                    event->ignore();
                    return true;
                }
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vantelio
