#pragma once

// Form1, the main window. Its three buttons start the three operations:
//   "Calcola C"    (Command1) -> designCapacitor() -> core DesignCapacitor -> Label25, Text7..Text10, Text12
//   "Grafici"      (Command2) -> runVerification() -> verification_run.h RunVerification -> Form2
//   "Dati Esempio" (Command3) -> fillExampleData()

#include <QPointer>
#include <QWidget>
#include <span>

#include "core/circuit_state.h"
#include "ui/form_builder.h"
#include "ui/waveform_window.h"

class QLineEdit;
class QLabel;

namespace vantelio {

// The controls of Form1, as the designer laid them out.
std::span<const ControlLayout> MainWindowControls();

class MainWindow : public QWidget {
    Q_OBJECT
  public:
    explicit MainWindow(CircuitState& state, QWidget* parent = nullptr);

    QLineEdit* textBox(const char* name) const;
    QLabel* label(const char* name) const;
    // The waveform window of the last verification run, while it is open.
    WaveformWindow* waveformWindow() const { return m_waveformWindow; }

    void designCapacitor();
    void runVerification();
    void fillExampleData();

  private:
    CircuitState& m_state;
    QPointer<WaveformWindow> m_waveformWindow;
};

}  // namespace vantelio
