/*
 * Makes the window's actions on the run shown and hangs each on both the window, for its shortcut,
 * and the menu widget, for its context menu. The figure and the run are fetched through the two
 * callbacks when an action fires, not when it is made. Everything starts disabled until
 * setAvailable is told what is shown.
 */
#include "ui/waveform/waveform_actions.h"

#include <QAction>
#include <QLineEdit>
#include <QWidget>

#include "ui/common/field_shortcuts.h"
#include "ui/common/result_files.h"

namespace vantelio {

WaveformActions::WaveformActions(QWidget* window, QWidget* menu, std::function<FigureSource()> figure,
                                 std::function<RunRecord()> run)
    : QObject(window), m_figure(std::move(figure)), m_run(std::move(run)) {
    // An action of the window and of the menu, in the menu's order; a nameless one separates.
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
    // One that acts on the run shown. A shortcut can reach a disabled action's slot through a
    // queued trigger: every slot checks.
    const auto make = [&](const QString& text, const QKeySequence& keys, std::function<void()> act) {
        QAction* action = plain(text, keys);
        // The slot outlives this constructor, so it takes act by copy; the surrounding lambdas can
        // work by reference because they run only here.
        connect(action, &QAction::triggered, this, [this, act] {
            if (m_run()) {
                act();
            }
        });
        return action;
    };
    // copy(), save(), exportData() and print() read this array by index, so the order here fixes
    // both the menu and what they return.
    m_actions = {
        make(QStringLiteral("&Copia immagine"), QKeySequence(Qt::CTRL | Qt::Key_C),
             [this] { CopyFigure(m_figure()); }),
        make(QStringLiteral("&Salva immagine..."), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S),
             [this, window] { SaveFigure(window, m_figure()); }),
        make(QStringLiteral("&Esporta dati..."), QKeySequence(Qt::CTRL | Qt::Key_E),
             [this, window] {
                 // The record stays held until the file is written, whatever happens meanwhile.
                 const RunRecord shown = m_run();
                 // Dereferenced without another check, relying on the one make does just before.
                 ExportSamples(window, *shown);
             }),
        make(QStringLiteral("S&tampa..."), QKeySequence(Qt::CTRL | Qt::Key_P),
             [this, window] { PrintFigure(window, m_figure()); }),
    };
    plain({}, {});
    // These come from plain, which connects nothing, so make's check for a run does not cover
    // them.
    m_keepReference = plain(QStringLiteral("Tieni come &riferimento"), QKeySequence(Qt::CTRL | Qt::Key_R));
    m_removeReferences = plain(QStringLiteral("Ri&muovi riferimenti"), {});
    plain({}, {});
    m_designCurve = plain(QStringLiteral("C&urva di progetto..."), QKeySequence(Qt::CTRL | Qt::Key_K));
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
    // Only the four actions in m_actions are handed over; Ctrl+R and Ctrl+K are not among them.
    PassShortcutsThrough(field, {m_actions.begin(), m_actions.end()});
}

}  // namespace vantelio
