#pragma once

// What leaves the waveform window, as a part of its own: "Copia immagine" (Ctrl+C), "Salva
// immagine..." (Ctrl+Alt+S), "Esporta dati..." (Ctrl+E) and "Stampa..." (Ctrl+P), in the plot's
// context menu and as shortcuts of the window wherever its focus is (ui/common/result_files.h does the
// writing). They are available only while the window shows a run, and act on that run alone.

#include <QObject>
#include <array>
#include <functional>

#include "core/run/simulated_run.h"
#include "ui/waveform/figure.h"

class QAction;
class QLineEdit;
class QWidget;

namespace vantelio {

class WaveformActions : public QObject {
    Q_OBJECT
  public:
    // window: where the shortcuts live; menu: the widget whose context menu lists them; figure
    // and run: the figure of the plot as shown and the run shown (null: none).
    WaveformActions(QWidget* window, QWidget* menu, std::function<FigureSource()> figure,
                    std::function<RunRecord()> run);

    QAction* copy() const { return m_actions[0]; }
    QAction* save() const { return m_actions[1]; }
    QAction* exportData() const { return m_actions[2]; }
    QAction* print() const { return m_actions[3]; }
    // After a separator: "Tieni come riferimento" (Ctrl+R) and "Rimuovi riferimenti"; after
    // another, "Curva di progetto..." (Ctrl+K). The window connects them to what they do.
    QAction* keepReference() const { return m_keepReference; }
    QAction* removeReferences() const { return m_removeReferences; }
    QAction* designCurve() const { return m_designCurve; }

    // What a run shown makes available (all but "Rimuovi riferimenti", which wants references).
    void setAvailable(bool runShown, bool hasReferences);
    // A text field keeps Ctrl+C for a selection of its own; Ctrl+C without one, Ctrl+Alt+S, Ctrl+E
    // and Ctrl+P go to the window's actions.
    void passShortcutsThrough(QLineEdit* field);

  private:
    std::function<FigureSource()> m_figure;
    std::function<RunRecord()> m_run;
    std::array<QAction*, 4> m_actions{};
    QAction* m_keepReference = nullptr;
    QAction* m_removeReferences = nullptr;
    QAction* m_designCurve = nullptr;
};

}  // namespace vantelio
