#pragma once

// Form1, the main window: a view of the session (app/session.h), whose fields its text boxes
// show and edit. Its three buttons start the three operations:
//   "Calcola C"    (Command1) -> designCapacitor() -> core DesignCapacitor -> Session::applyDesign:
//                                the result label, the goal and the five verification fields
//   "Grafici"      (Command2) -> runVerification() -> verification_run.h VerificationRun -> Form2
//   "Dati Esempio" (Command3) -> fillExampleData() -> Session::fillExample
// Ctrl+Z and Ctrl+Shift+Z take back and redo what the program wrote into the fields.

#include <QPointer>
#include <QWidget>
#include <array>
#include <span>

#include "app/session.h"
#include "core/design/capacitor_design.h"
#include "core/fields/circuit_state.h"
#include "ui/common/form_builder.h"
#include "ui/help/help_window.h"
#include "ui/main/project_commands.h"
#include "ui/main/verification_run.h"
#include "ui/parts/parts_window.h"
#include "ui/report/report_document.h"

class QAction;
class QMenuBar;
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
    Session& session() { return m_session; }
    QAction* undoAction() const { return m_undo; }
    // "File": the project of the session.
    ProjectCommands& projects() { return *m_projects; }
    QMenuBar* menuBar() const { return m_menuBar; }
    // "Componenti e tolleranze" (Strumenti, Ctrl+T), opened or raised; null before.
    PartsWindow* partsWindow() const { return m_parts; }
    void openParts();
    // "Guida" (F1 in every window): the guide's window, opened or raised.
    void openHelp();
    HelpWindow* helpWindow() const { return m_help; }
    QAction* redoAction() const { return m_redo; }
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
    // Closing the window during a run stops the run; closing the last window of the program
    // asks about the changes first.
    void closeEvent(QCloseEvent* event) override;
    // The first show fits the window to the bar as the platform draws it.
    void showEvent(QShowEvent* event) override;
    // Ctrl+Z in a field with nothing of its own to take back goes to the session.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The text boxes as views of the session's fields.
    void bindFields();
    // The menu bar above the controls: "File", "Modifica", "Strumenti", "Finestra".
    void buildMenus();
    // The designer's client area under the bar, within the screen.
    void fitTheMenuBar();
    // What "Relazione..." writes: the session, with the run the waveform window shows.
    ReportSource reportSource() const;
    QWidget* dialogParent();
    // "Calcola C", "Grafici" and "Dati Esempio" would change what a run reads or writes.
    void setButtonsEnabled(bool enabled);

    CircuitState& m_state;
    Session m_session;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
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
    ProjectCommands* m_projects = nullptr;
    QMenuBar* m_menuBar = nullptr;
    bool m_shownOnce = false;
    QPointer<PartsWindow> m_parts;
    QPointer<HelpWindow> m_help;
    QList<QAction*> m_windowKeys;  // the keys every window has
};

}  // namespace vantelio
