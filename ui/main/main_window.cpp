/*
 * Lays out the main window from a table of controls and connects it to the session, the
 * verification run and the project commands. The session holds the texts: typing goes from a box
 * to the session, and changes made elsewhere, such as undo or the example data, come back through
 * its signals. Construction runs in a fixed order, since the bindings need the boxes and the menus
 * need the undo actions, the run and the project commands. The help and parts windows are created
 * on first use and share the main window's shortcuts. Closing goes through a check for unsaved
 * work when no other window keeps the program open.
 */
#include "ui/main/main_window.h"

#include <QApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <array>
#include <string>

#include "core/text/number_text.h"
#include "ui/common/decimal_separator.h"
#include "ui/common/look.h"
#include "ui/common/message_box.h"
#include "ui/common/raise_on_click.h"
#include "ui/common/window_placement.h"
#include "ui/help/help_window.h"
#include "ui/report/report_source.h"
#include "ui/waveform/plot_view.h"

namespace vantelio {
namespace {

// Turns a field's enumerator into its array index at compile time, so the table names fields
// instead of numbers.
template <class Field>
constexpr int Slot(Field field) {
    return static_cast<int>(field);
}

// The last three numbers of a row: its role, its slot within the role, its place in the focus
// order (Picture1 first, so that it holds the focus when the window opens).
// clang-format off
constexpr ControlLayout<MainWindowRole> kControls[] = {
    // Window furniture.
    {"Label2", ControlKind::Label, "Vantelio", {120, 120, 4215, 495}, FontRole::Title, Look::Face},
    {"Picture1", ControlKind::Picture, "", {240, 720, 5055, 3015}, FontRole::Text, Look::Face, nullptr, MainWindowRole::CircuitPicture, 0, 0},
    {"Label66", ControlKind::Label, "Attendere!!", {360, 7800, 1335, 255}, FontRole::Text, Look::Face},
    {"Label67", ControlKind::Label, "info@vantelio.it", {13560, 6840, 1575, 285}, FontRole::Plain, Look::Contact},
    // Design block.
    {"Label1", ControlKind::Label, "Progetto > dati:", {8880, 360, 2055, 255}, FontRole::Symbol, Look::Face},
    {"Label3", ControlKind::Label, "E", {8400, 720, 255, 255}, FontRole::Symbol, Look::Face},
    {"Text1", ControlKind::TextBox, "", {8880, 720, 2055, 375}, FontRole::Text, Look::Design, "E [V]", MainWindowRole::DesignField, Slot(DesignField::Amplitude), 1},
    {"Label4", ControlKind::Label, "[V]", {11040, 720, 735, 375}, FontRole::Symbol, Look::Face},
    {"Label7", ControlKind::Label, "f", {8400, 1200, 255, 255}, FontRole::Symbol, Look::Face},
    {"Text3", ControlKind::TextBox, "", {8880, 1200, 2055, 375}, FontRole::Text, Look::Design, "f [kHz]", MainWindowRole::DesignField, Slot(DesignField::Frequency), 2},
    {"Label8", ControlKind::Label, "[kHz]", {11040, 1200, 735, 255}, FontRole::Symbol, Look::Face},
    {"Label9", ControlKind::Label, "D", {8400, 1680, 255, 255}, FontRole::Text, Look::Face},
    {"Text2", ControlKind::TextBox, "", {8880, 1680, 2055, 375}, FontRole::Text, Look::Design, "D [%]", MainWindowRole::DesignField, Slot(DesignField::DutyCycle), 16},
    {"Label12", ControlKind::Label, "[%]", {11040, 1680, 495, 255}, FontRole::Symbol, Look::Face},
    {"Text4", ControlKind::TextBox, "", {6240, 2040, 1095, 375}, FontRole::Text, Look::Design, "ton [%]", MainWindowRole::DesignField, Slot(DesignField::OnTimeShare), 3},
    {"Label13", ControlKind::Label, "[%] di ton impiegata dall'impulso in uscita  per passare da E al ",
     {7440, 2160, 5295, 255}, FontRole::Text, Look::Face},
    {"Text5", ControlKind::TextBox, "", {12840, 2040, 1095, 375}, FontRole::Text, Look::Design, "E [%]", MainWindowRole::DesignField, Slot(DesignField::LevelPercent), 17},
    {"Label14", ControlKind::Label, "[%] di E con Rs = 0", {14040, 2160, 1815, 255}, FontRole::Text, Look::Face},
    {"Label17", ControlKind::Label, "R", {8400, 2520, 375, 375}, FontRole::Symbol, Look::Face},
    {"Text6", ControlKind::TextBox, "", {8880, 2520, 2055, 375}, FontRole::Text, Look::Design, "R [kohm]", MainWindowRole::DesignField, Slot(DesignField::Resistance), 4},
    {"Label6", ControlKind::Label, "[kohm]", {11040, 2520, 1095, 375}, FontRole::Symbol, Look::Face},
    {"Label19", ControlKind::Label, "Progetto > Risultati:", {8880, 3240, 2175, 255}, FontRole::Symbol, Look::Face},
    {"Label22", ControlKind::Label, "C", {8400, 3600, 375, 375}, FontRole::Symbol, Look::Face},
    {"Label25", ControlKind::Label, "", {8880, 3600, 2055, 375}, FontRole::Text, Look::DesignResult, nullptr, MainWindowRole::DesignResult, 0, -1},
    {"Label23", ControlKind::Label, "[nF]", {11040, 3600, 495, 375}, FontRole::Symbol, Look::Face},
    {"Command1", ControlKind::Button, "&Calcola C", {12360, 3480, 2895, 495}, FontRole::Text, Look::Design, nullptr, MainWindowRole::DesignButton, 0, 5},
    {"Command3", ControlKind::Button, "&Dati Esempio", {13560, 1200, 1455, 495}, FontRole::Text, Look::Design, nullptr, MainWindowRole::ExampleButton, 0, 14},
    // Verification block.
    {"Label35", ControlKind::Label, "Verifica > dati:", {1800, 3960, 1575, 255}, FontRole::Text, Look::Face},
    {"Label36", ControlKind::Label, "E", {1440, 4440, 255, 255}, FontRole::Symbol, Look::Face},
    {"Text7", ControlKind::TextBox, "", {1800, 4320, 1935, 375}, FontRole::Text, Look::Verification, "E [V]", MainWindowRole::VerificationField, Slot(VerificationField::Amplitude), 6},
    {"Label37", ControlKind::Label, "[V]", {3840, 4440, 375, 255}, FontRole::Symbol, Look::Face},
    {"Label46", ControlKind::Label, "f", {1440, 4920, 135, 255}, FontRole::Symbol, Look::Face},
    {"Text12", ControlKind::TextBox, "", {1800, 4800, 1935, 375}, FontRole::Text, Look::Verification, "f [kHz]", MainWindowRole::VerificationField, Slot(VerificationField::Frequency), 10},
    {"Label47", ControlKind::Label, "[kHz]", {3840, 4800, 735, 255}, FontRole::Symbol, Look::Face},
    {"Label38", ControlKind::Label, "D", {1440, 5400, 255, 255}, FontRole::Text, Look::Face},
    {"Text8", ControlKind::TextBox, "", {1800, 5280, 1935, 375}, FontRole::Text, Look::Verification, "D [%]", MainWindowRole::VerificationField, Slot(VerificationField::DutyCycle), 7},
    {"Label39", ControlKind::Label, "[%]", {3840, 5280, 495, 375}, FontRole::Symbol, Look::Face},
    {"Label40", ControlKind::Label, "R", {1440, 6000, 255, 255}, FontRole::Symbol, Look::Face},
    {"Text9", ControlKind::TextBox, "", {1800, 5880, 1935, 375}, FontRole::Text, Look::Verification, "R [kohm]", MainWindowRole::VerificationField, Slot(VerificationField::Resistance), 8},
    {"Label43", ControlKind::Label, "[kohm]", {3840, 5880, 855, 375}, FontRole::Symbol, Look::Face},
    {"Label41", ControlKind::Label, "C", {1440, 6600, 255, 255}, FontRole::Symbol, Look::Face},
    {"Text10", ControlKind::TextBox, "", {1800, 6480, 1935, 375}, FontRole::Text, Look::Verification, "C [nF]", MainWindowRole::VerificationField, Slot(VerificationField::Capacitance), 9},
    {"Label44", ControlKind::Label, "[nF]", {3840, 6480, 495, 375}, FontRole::Symbol, Look::Face},
    {"Label48", ControlKind::Label, "N", {5040, 4320, 255, 255}, FontRole::Text, Look::Face},
    {"Text13", ControlKind::TextBox, "1000", {5400, 4320, 1935, 375}, FontRole::Text, Look::Verification, "N", MainWindowRole::VerificationField, Slot(VerificationField::SampleCount), 12},
    {"Label56", ControlKind::Label, "Numero campioni", {7440, 4440, 1935, 255}, FontRole::Text, Look::Face},
    {"Label49", ControlKind::Label, "NP", {5040, 4800, 255, 255}, FontRole::Text, Look::Face},
    {"Text14", ControlKind::TextBox, "10", {5400, 4800, 1935, 375}, FontRole::Text, Look::Verification, "NP", MainWindowRole::VerificationField, Slot(VerificationField::DisplayedPeriods), 13},
    {"Label57", ControlKind::Label, "Numero periodi visualizzati", {7440, 4920, 2655, 255}, FontRole::Text, Look::Face},
    {"Label64", ControlKind::Label, "NI", {4920, 5400, 375, 255}, FontRole::Text, Look::Face},
    {"Text15", ControlKind::TextBox, "1000", {5400, 5280, 1935, 375}, FontRole::Text, Look::Verification, "NI", MainWindowRole::VerificationField, Slot(VerificationField::SimulatedPeriods), 15},
    {"Label65", ControlKind::Label, "Numero iterazioni", {7560, 5400, 1695, 255}, FontRole::Text, Look::Face},
    {"Label5", ControlKind::Label, "Rs", {5040, 7320, 255, 255}, FontRole::Text, Look::Face},
    {"Text11", ControlKind::TextBox, "0", {5400, 7200, 1935, 375}, FontRole::Text, Look::Verification, "Rs [kohm]", MainWindowRole::VerificationField, Slot(VerificationField::SourceResistance), 18},
    {"Label10", ControlKind::Label, "[kohm]", {7440, 7200, 855, 375}, FontRole::Symbol, Look::Face},
    {"Command2", ControlKind::Button, "&Grafici", {1800, 7680, 1935, 495}, FontRole::Text, Look::Verification, nullptr, MainWindowRole::RunButton, 0, 11},
    // Legend lines.
    {"Label50", ControlKind::Label, "E = ampiezza dell'impulso positivo in ingresso Vi", {5040, 5760, 4335, 255}, FontRole::Text,
     Look::Face},
    {"Label52", ControlKind::Label, "f = frequenza del segnale in ingresso", {5040, 6120, 3495, 255}, FontRole::Text, Look::Face},
    {"Label58", ControlKind::Label, "D = duty cycle = ton/(ton+toff)  = ton*f", {5040, 6480, 3495, 255}, FontRole::Text, Look::Face},
    {"Label11", ControlKind::Label, "Rs =  resistenza interna del generatore Vi ( se ideale:  Rs = 0 )",
     {5040, 6840, 5535, 255}, FontRole::Text, Look::Face},
    {"Label59", ControlKind::Label, "ton  = intervallo di tempo in cui il segnale in ingresso è alto = E",
     {9480, 5760, 5775, 255}, FontRole::Text, Look::Face},
    {"Label60", ControlKind::Label, "toff = intervallo di tempo in cui il segnale in ingresso è basso = 0",
     {9480, 6120, 5775, 255}, FontRole::Text, Look::Face},
};
// clang-format on

constexpr TwipsRect kClientArea{0, 0, 15990, 8550};

}  // namespace

// The span refers to a constant table with static storage, so it stays valid for the whole program
// and needs no window to exist.
std::span<const ControlLayout<MainWindowRole>> MainWindowControls() {
    return kControls;
}

// The order of the steps matters. The table loop creates the widgets, bindFields uses the boxes
// and creates the undo actions, the verification run takes the finished boxes and the run button,
// the project commands take the run, and buildMenus uses all of these.
MainWindow::MainWindow(CircuitState& state, QWidget* parent) : QWidget(parent), m_state(state) {
    m_form = SetUpWindow(this, QStringLiteral("Vantelio"), kClientArea);

    // Each control into its place: the typed members by role, the focus order by tab.
    std::array<QWidget*, std::size(kControls)> focusOrder{};
    QLabel* picture = nullptr;
    for (const ControlLayout<MainWindowRole>& control : kControls) {
        QWidget* widget = CreateControl(m_form, control.control());
        // Used only for the two field roles, where at() throws if a row's slot lies outside the
        // array. The other roles have one widget each and ignore it.
        const auto slot = static_cast<std::size_t>(control.slot);
        switch (control.role) {
            case MainWindowRole::DesignField:
                m_designFields.at(slot) = As<QLineEdit>(widget);
                break;
            case MainWindowRole::VerificationField:
                m_verificationFields.at(slot) = As<QLineEdit>(widget);
                break;
            case MainWindowRole::DesignResult:
                m_capacitanceResult = As<QLabel>(widget);
                break;
            case MainWindowRole::DesignButton:
                m_designButton = As<QPushButton>(widget);
                break;
            case MainWindowRole::RunButton:
                m_runButton = As<QPushButton>(widget);
                break;
            case MainWindowRole::ExampleButton:
                m_exampleButton = As<QPushButton>(widget);
                break;
            case MainWindowRole::CircuitPicture:
                picture = As<QLabel>(widget);
                break;
            case MainWindowRole::None:
                break;
        }
        // A negative place, like the -1 of the result label, keeps a control out of the order. The
        // array has room for every row of the table, so places that no row claims stay null, and
        // of two rows with the same place the later one wins.
        if (control.tab >= 0) {
            focusOrder.at(static_cast<std::size_t>(control.tab)) = widget;
        }
    }
    // Must follow the loop, because it reads and connects every box, and must precede buildMenus,
    // which puts m_undo and m_redo into a menu.
    bindFields();
    m_verification =
        std::make_unique<VerificationRun>(state, m_session, this, m_verificationFields, m_runButton);

    m_circuitPicture = picture;
    picture->setPixmap(QPixmap(QStringLiteral(":/assets/circuit.jpg")));
    SetFocusOrder(focusOrder);
    // The keyboard starts where a design starts: the first design field.
    m_designFields[0]->setFocus();

    connect(m_designButton, &QPushButton::clicked, this, &MainWindow::designCapacitor);
    // Enter in a design field is "Calcola C", in a verification field "Grafici".
    // While a run goes on, the buttons are disabled, and Enter does nothing either.
    for (QLineEdit* field : m_designFields) {
        // Going through the button rather than calling the slot gives Enter the same path as a
        // click, including the button's disabled state.
        connect(field, &QLineEdit::returnPressed, m_designButton, &QPushButton::animateClick);
    }
    for (QLineEdit* field : m_verificationFields) {
        connect(field, &QLineEdit::returnPressed, m_runButton, &QPushButton::animateClick);
    }
    connect(m_runButton, &QPushButton::clicked, this, &MainWindow::runVerification);
    connect(m_exampleButton, &QPushButton::clicked, this, &MainWindow::fillExampleData);
    // This is the one place where a run locks and unlocks the buttons, so it works the same
    // however the run was started or ended.
    connect(m_verification.get(), &VerificationRun::inProgressChanged, this,
            [this](bool inProgress) { setButtonsEnabled(!inProgress); });
    // Needed before buildMenus, which fills the recent files menu through it at once.
    m_projects = new ProjectCommands(this, m_session, *m_verification);
    buildMenus();
    // A click into any of the program's windows brings it up, under every window manager.
    QApplication::instance()->installEventFilter(new RaiseOnClick(this));
}

// Builds the menu bar and hands the shared actions to the other windows. The same QAction objects
// are reused there, not copies, so their enabled state and shortcuts stay the same everywhere. It
// runs once, from the constructor.
void MainWindow::buildMenus() {
    m_menuBar = new QMenuBar(this);
    layout()->setMenuBar(m_menuBar);
    // Adds an entry with a shortcut that works only while a window holding the action is active;
    // that is why the other windows are given the actions too.
    const auto command = [this](QMenu* menu, const QString& name, const QKeySequence& keys, auto slot) {
        QAction* action = menu->addAction(name, this, slot);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        return action;
    };
    QMenu* file = m_menuBar->addMenu(QStringLiteral("&File"));
    command(file, QStringLiteral("&Nuovo"), QKeySequence(Qt::CTRL | Qt::Key_N),
            [this] { m_projects->newProject(); });
    command(file, QStringLiteral("&Apri..."), QKeySequence(Qt::CTRL | Qt::Key_O),
            [this] { m_projects->open(); });
    QMenu* recent = file->addMenu(QStringLiteral("Apri &recenti"));
    // The list is refilled whenever the menu opens and whenever the project's path changes, and
    // once now so that it has its entries from the start.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { m_projects->fillRecentMenu(recent); });
    m_projects->fillRecentMenu(recent);
    connect(m_projects, &ProjectCommands::pathChanged, this,
            [this, recent] { m_projects->fillRecentMenu(recent); });
    file->addSeparator();
    command(file, QStringLiteral("&Salva"), QKeySequence(Qt::CTRL | Qt::Key_S),
            [this] { m_projects->save(); });
    command(file, QStringLiteral("Salva con &nome..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
            [this] { m_projects->saveAs(); });
    file->addSeparator();
    // The report of the session, from the main window and from the waveform window alike.
    QAction* report =
        command(file, QStringLiteral("Re&lazione..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
                [this] { SaveReport(dialogParent(), reportSource()); });
    // It has no shortcut, so the loop that gathers the window keys further down passes over it.
    QAction* printReport = file->addAction(QStringLiteral("Stampa rela&zione..."), this,
                                           [this] { PrintReport(dialogParent(), reportSource()); });
    m_verification->setPlotCommands({report, printReport});
    file->addSeparator();
    // The question comes first: if the user declines, neither the run nor the program is stopped.
    command(file, QStringLiteral("&Esci"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] {
        if (m_projects->confirmDiscard()) {
            m_verification->cancel();
            QApplication::quit();
        }
    });

    QMenu* edit = m_menuBar->addMenu(QStringLiteral("&Modifica"));
    edit->addAction(m_undo);
    edit->addAction(m_redo);

    QMenu* tools = m_menuBar->addMenu(QStringLiteral("&Strumenti"));
    QAction* curve = tools->addAction(QStringLiteral("Curva di &progetto..."), this,
                                      [this] { m_verification->openDesignCurve(); });
    QAction* parts =
        tools->addAction(QStringLiteral("&Componenti e tolleranze"), this, [this] { openParts(); });
    parts->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    parts->setShortcutContext(Qt::WindowShortcut);
    // Evaluated as the menu opens, so nothing has to track the state in between. The curve needs a
    // run on show and no run in progress.
    connect(tools, &QMenu::aboutToShow, this, [this, curve] {
        curve->setEnabled(m_session.shown().run() != nullptr && !m_verification->inProgress());
    });

    QMenu* windows = m_menuBar->addMenu(QStringLiteral("Fi&nestra"));
    // Accepts null for a window that has not been created. A hidden window is shown first, a
    // minimised one restored, and only then is it raised and given the keyboard.
    const auto bringUp = [](QWidget* window) {
        if (window == nullptr) {
            return;
        }
        window->show();
        if (window->isMinimized()) {
            window->showNormal();
        }
        window->raise();
        window->activateWindow();
    };
    QAction* main = windows->addAction(QStringLiteral("&Vantelio"), this, [this, bringUp] { bringUp(this); });
    QAction* waveforms = windows->addAction(QStringLiteral("&Forme d'onda reali"), this,
                                            [this, bringUp] { bringUp(m_verification->waveformWindow()); });
    QAction* curves = windows->addAction(QStringLiteral("&Curva di progetto"), this,
                                         [this, bringUp] { bringUp(m_verification->designCurveWindow()); });
    QAction* partsWindow = windows->addAction(QStringLiteral("Com&ponenti e tolleranze"), this,
                                              [this, bringUp] { bringUp(m_parts); });
    // The entries depend on whether a window exists, not on whether it is visible, so a window
    // that was closed but kept can be brought back from here.
    connect(windows, &QMenu::aboutToShow, this, [this, main, waveforms, curves, partsWindow] {
        main->setEnabled(true);
        partsWindow->setEnabled(m_parts != nullptr);
        waveforms->setEnabled(m_verification->waveformWindow() != nullptr);
        curves->setEnabled(m_verification->designCurveWindow() != nullptr);
    });

    QMenu* help = m_menuBar->addMenu(QStringLiteral("A&iuto"));
    QAction* guide =
        command(help, QStringLiteral("&Guida"), QKeySequence(Qt::Key_F1), [this] { openHelp(); });

    // Every window has the project's keys, the session's undo and "Finestra"; the plots' menus
    // end with "File" and "Finestra".
    QList<QAction*> keys;
    // Separators, submenus and entries without a shortcut drop out. Six entries remain (new, open,
    // save, save as, report and exit), and undo, redo, parts and guide make ten.
    for (QAction* action : file->actions()) {
        if (!action->shortcut().isEmpty()) {
            keys << action;
        }
    }
    keys << m_undo << m_redo << parts << guide;
    // Kept because the help and parts windows are created later and receive the keys then.
    m_windowKeys = keys;
    m_verification->setWindowCommands(keys, {file->menuAction(), windows->menuAction()}, this);

    fitTheMenuBar();
}

// Collected anew for each command, so a report carries the session, path and time of the moment it
// was asked for.
ReportSource MainWindow::reportSource() const {
    return CollectReport(m_session, m_verification->waveformWindow(), m_projects->path(),
                         QDateTime::currentDateTime());
}

QWidget* MainWindow::dialogParent() {
    // The window the user asked from: the waveform window for its plot's menu.
    QWidget* active = QApplication::activeWindow();
    // No window of the program may be active, for instance when another application has the focus;
    // the main window then serves as parent.
    return active != nullptr ? active : this;
}

// Starts from the form's size rather than the window's, so calling it again does not add the bar
// twice. A form 570 pixels high with a bar of 22 asks for 592, before the limit set by the screen.
// Without a screen the size stays as it is.
void MainWindow::fitTheMenuBar() {
    // The window grows by the bar, within the screen.
    if (const QScreen* screen = this->screen()) {
        resize(FittedWindowSize(m_form->size() + QSize(0, m_menuBar->sizeHint().height()),
                                screen->availableGeometry()));
    }
}

// The second fitting happens only on the first show, so a size the user chose later survives
// hiding and showing. eventFilter also reads m_shownOnce, to tell a main window that was closed
// from one that was never shown.
void MainWindow::showEvent(QShowEvent* event) {
    // The bar's height as the platform draws it is known once the window is polished for it.
    if (!m_shownOnce) {
        m_shownOnce = true;
        fitTheMenuBar();
    }
    QWidget::showEvent(event);
}

// Both windows are created without a parent, so no other widget deletes them. For a window that
// was never opened the pointer is null, and deleting null does nothing.
MainWindow::~MainWindow() {
    // It shows the session, which goes after this.
    delete m_parts.data();
    delete m_help.data();
}

// Creates the window on the first call and brings the same one forward on later calls.
void MainWindow::openHelp() {
    if (m_help.isNull()) {
        m_help = new HelpWindow;
        // Closing only hides the window, so the guide is still at the same place when it is opened
        // again.
        m_help->setAttribute(Qt::WA_DeleteOnClose, false);
        m_help->addActions(m_windowKeys);
        // Lets eventFilter see the close, which may be that of the program's last window.
        m_help->installEventFilter(this);
        FitWithinScreen(*m_help, screen());
    }
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

// Works like openHelp: one window, created on the first call, with the shared keys and the close
// filter. It reads the session, so it must be gone before the session is destroyed; the destructor
// sees to that.
void MainWindow::openParts() {
    if (m_parts.isNull()) {
        m_parts = new PartsWindow(m_session);
        // The waveform window is looked up when the callback runs, not now, because it may be
        // created after the parts window. Without one the callback returns false and no references
        // are kept. It captures this, which outlives the parts window.
        m_parts->setReferenceKeeper([this](const std::vector<RunRecord>& runs) {
            WaveformWindow* waveforms = waveformWindow();
            return waveforms != nullptr && waveforms->plotView()->keepAsReferences(runs);
        });
        m_parts->addActions(m_windowKeys);
        m_parts->installEventFilter(this);
        FitWithinScreen(*m_parts, screen());
    }
    m_parts->show();
    m_parts->raise();
    m_parts->activateWindow();
}

// Ties each box to its session field in both directions. A typed text goes to the session; the
// signal that comes back finds the box already holding that text and stops there, so the two do
// not call each other endlessly.
void MainWindow::bindFields() {
    // The session starts from the texts the layout gives the fields.
    for (std::size_t k = 0; k < kDesignFieldCount; ++k) {
        m_session.typeDesign(static_cast<DesignField>(k), m_designFields[k]->text());
        connect(m_designFields[k], &QLineEdit::textChanged, this,
                [this, k](const QString& text) { m_session.typeDesign(static_cast<DesignField>(k), text); });
        // The filter decides for each box whether the undo and redo keys belong to it or to the
        // window.
        m_designFields[k]->installEventFilter(this);
    }
    for (std::size_t k = 0; k < kVerificationFieldCount; ++k) {
        // Copied before the connections are made, because the boxes got their texts at creation
        // and will not report them. The layout gives N "1000", NP "10", NI "1000" and Rs "0"; the
        // remaining verification fields start empty.
        m_session.typeVerification(static_cast<VerificationField>(k), m_verificationFields[k]->text());
        connect(m_verificationFields[k], &QLineEdit::textChanged, this, [this, k](const QString& text) {
            m_session.typeVerification(static_cast<VerificationField>(k), text);
        });
        m_verificationFields[k]->installEventFilter(this);
    }
    connect(&m_session, &Session::designFieldChanged, this, [this](DesignField field) {
        QLineEdit* box = designField(field);
        // Besides ending the round trip, the comparison protects the user's typing: setText moves
        // the cursor to the end and clears the box's own undo history, even when the text is the
        // same.
        if (box->text() != m_session.designText(field)) {
            box->setText(m_session.designText(field));
        }
    });
    connect(&m_session, &Session::verificationFieldChanged, this, [this](VerificationField field) {
        QLineEdit* box = verificationField(field);
        const VerificationEntry& entry = m_session.verification(field);
        if (box->text() != entry.text) {
            box->setText(entry.text);
        }
        // Set outside the comparison, because the colour can change while the text stays the same.
        SetTextColour(box, entry.blue ? colours::kBlueText : colours::kBlackText);
    });
    connect(&m_session, &Session::goalChanged, this,
            [this] { m_capacitanceResult->setText(m_session.designResult()); });

    // The undo stack keeps the text and the enabled state of these actions up to date; nothing
    // here has to refresh them.
    m_undo = m_session.undoStack().createUndoAction(this, QStringLiteral("&Annulla"));
    m_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redo = m_session.undoStack().createRedoAction(this, QStringLiteral("&Ripeti"));
    m_redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // Adding them to the window itself makes the shortcuts work there without depending on the
    // menu.
    for (QAction* action : {m_undo, m_redo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
}

// Does two separate jobs: it guards the close of the program's last window, and it settles who
// gets the undo and redo keys. It sees the text boxes, the help and parts windows, and whatever
// else has it installed. Returning true ends the event's delivery; everything else goes on to the
// base class.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The waveform or curve window (which this watches) closed as the last window of the
    // program: that is "Esci", and a changed design asks first. Only a main window that was shown
    // and closed since counts as closed.
    if (event->type() == QEvent::Close && watched != this && watched->isWidgetType() && m_shownOnce &&
        !isVisible()) {
        // Only visible windows of the four listed types count, so an open dialog or menu does not
        // pass for a window that keeps the program running. The window being closed is still
        // visible at this point and has to be left out by comparison.
        bool othersOpen = false;
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            othersOpen = othersOpen || (window != watched && window != this && window->isVisible() &&
                                        (qobject_cast<const WaveformWindow*>(window) != nullptr ||
                                         qobject_cast<const DesignCurveWindow*>(window) != nullptr ||
                                         qobject_cast<const PartsWindow*>(window) != nullptr ||
                                         qobject_cast<const HelpWindow*>(window) != nullptr));
        }
        // When the user declines, the event is ignored and swallowed, so the window stays open.
        // With another window still open no question is asked, since the program goes on.
        if (!othersOpen && !m_projects->confirmDiscard()) {
            event->ignore();
            return true;
        }
    }
    // Qt sends this event to the focused widget before it tries the shortcuts, and a widget that
    // accepts it keeps the key. A line edit claims the undo key even with nothing left to undo. So
    // Ctrl+Z first takes back typing inside the box, and once the box has no history it reaches
    // the session's undo; redo works the same way.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        if (box != nullptr && ((pressed == m_undo->shortcut() && !box->isUndoAvailable()) ||
                               (pressed == m_redo->shortcut() && !box->isRedoAvailable()))) {
            event->ignore();
            return true;  // the field passes it on to the window's shortcut
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Locks the three buttons for a run and unlocks them afterwards, keeping the keyboard focus where
// the user left it. Only focus on one of these buttons is moved and later restored; a text box
// with the focus keeps it throughout.
void MainWindow::setButtonsEnabled(bool enabled) {
    QWidget* picture = m_circuitPicture;
    if (!enabled) {
        // A disabled button would hand the focus on to the next field, with its text selected
        // for the next key to replace: the circuit picture holds it instead, until the run ends.
        QWidget* focused = focusWidget();
        // Cleared at each start, so a button remembered from an earlier run cannot take the focus
        // at the end of this one.
        m_focusBeforeTheRun = nullptr;
        for (QPushButton* button : {m_designButton, m_runButton, m_exampleButton}) {
            if (button == focused) {
                m_focusBeforeTheRun = button;
                picture->setFocus(Qt::OtherFocusReason);
            }
        }
    }
    // Comes after the focus has moved away, and before it is given back, because a disabled widget
    // cannot take the focus.
    for (QPushButton* button : {m_designButton, m_runButton, m_exampleButton}) {
        button->setEnabled(enabled);
    }
    // If the user has moved on from the picture during the run, the focus stays where they put it.
    if (enabled && m_focusBeforeTheRun && focusWidget() == picture) {
        m_focusBeforeTheRun->setFocus(Qt::OtherFocusReason);
    }
}

// The question about unsaved work is asked only when neither the waveform window nor the curve
// window is visible. A refusal returns before cancel(), so a run in progress continues; an
// accepted close always stops it.
void MainWindow::closeEvent(QCloseEvent* event) {
    // The last window of the program: closing it is "Esci".
    const auto open = [](const QWidget* window) { return window != nullptr && window->isVisible(); };
    const bool last = !open(m_verification->waveformWindow()) && !open(m_verification->designCurveWindow());
    if (last && !m_projects->confirmDiscard()) {
        event->ignore();
        return;
    }
    m_verification->cancel();
    QWidget::closeEvent(event);
}

// Computes from the session's texts, not from the boxes, and writes the results back to the
// session. Any status other than Done returns early and leaves the session as it was. The result
// label is not set here: it follows the goalChanged signal connected in bindFields.
void MainWindow::designCapacitor() {
    const std::array<std::string, kDesignFieldCount> texts = m_session.designTexts();
    // The texts are held in a local array because ViewsOf hands out views of them, which must stay
    // valid during the call.
    const DesignOutcome outcome =
        DesignCapacitor(m_state, ViewsOf(texts), DecimalSeparator(), CoreShowMessage());
    if (outcome.status != DesignStatus::Done) {
        return;
    }
    m_session.applyDesign(outcome.texts);
}

// Returns no result; the buttons react through inProgressChanged.
void MainWindow::runVerification() {
    m_verification->run();
}

// Changes the session only; the boxes follow through the signals connected in bindFields.
void MainWindow::fillExampleData() {
    m_session.fillExample();
}

}  // namespace vantelio
