#pragma once

// Form1, the main window. Its three buttons start the three operations:
//   "Calcola C"    (Command1) -> designCapacitor() -> core DesignCapacitor -> the result label and
//                                the five verification fields it fills
//   "Grafici"      (Command2) -> runVerification() -> verification_run.h VerificationRun -> Form2
//   "Dati Esempio" (Command3) -> fillExampleData()

#include <QPointer>
#include <QWidget>
#include <array>
#include <span>

#include "core/capacitor_design.h"
#include "core/circuit_state.h"
#include "ui/form_builder.h"
#include "ui/verification_run.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vantelio {

// What a control of Form1 is to the window: a field of one of the two blocks (slot: its
// DesignField or VerificationField), the design's result, the three buttons, the circuit picture.
enum class MainWindowRole {
    None,
    DesignField,
    VerificationField,
    DesignResult,
    DesignButton,
    RunButton,
    ExampleButton,
    CircuitPicture,
};

// The controls of Form1, as the designer laid them out.
std::span<const ControlLayout<MainWindowRole>> MainWindowControls();

class MainWindow : public QWidget {
    Q_OBJECT
  public:
    explicit MainWindow(CircuitState& state, QWidget* parent = nullptr);
    ~MainWindow() override;

    VerificationRun& verification() { return *m_verification; }
    // The client area that holds the controls at their places (it scrolls on small screens).
    QWidget* form() const { return m_form; }
    // The waveform window of the last verification run, while it is open.
    WaveformWindow* waveformWindow() const { return m_verification->waveformWindow(); }

    void designCapacitor();
    void runVerification();
    void fillExampleData();

    // The controls the operations read and write.
    QLineEdit* designField(DesignField field) const {
        return m_designFields[static_cast<std::size_t>(field)];
    }
    QLineEdit* verificationField(VerificationField field) const {
        return m_verificationFields[static_cast<std::size_t>(field)];
    }
    QLabel* capacitanceResult() const { return m_capacitanceResult; }
    QPushButton* designButton() const { return m_designButton; }
    QPushButton* runButton() const { return m_runButton; }
    QPushButton* exampleButton() const { return m_exampleButton; }

  protected:
    // Closing the window during a run stops the run.
    void closeEvent(QCloseEvent* event) override;

  private:
    // "Calcola C", "Grafici" and "Dati Esempio" would change what a run reads or writes.
    void setButtonsEnabled(bool enabled);

    CircuitState& m_state;
    QWidget* m_form = nullptr;
    std::array<QLineEdit*, kDesignFieldCount> m_designFields{};
    VerificationRun::Fields m_verificationFields{};
    QLabel* m_capacitanceResult = nullptr;
    QLabel* m_circuitPicture = nullptr;
    QPushButton* m_designButton = nullptr;
    QPushButton* m_runButton = nullptr;
    QPushButton* m_exampleButton = nullptr;
    QPointer<QWidget> m_focusBeforeTheRun;  // a button that had the focus when the run started
    std::unique_ptr<VerificationRun> m_verification;
};

}  // namespace vantelio
