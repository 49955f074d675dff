/*
 * Builds the main window from one table of control descriptions and connects its three buttons to
 * their operations. Controls are known by their table names: the constructor creates them, and the
 * operations find them again by name when they read or write a text. The design passes six texts
 * to the core and, when that ends as done, writes the capacitance to the result label and five
 * values to the verification fields. The circuit state, held by reference, is handed to the design
 * and to the verification alike.
 */
#include "ui/main_window.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <array>
#include <string>

#include "core/capacitor_design.h"
#include "core/number_text.h"
#include "ui/decimal_separator.h"
#include "ui/message_box.h"
#include "ui/verification_run.h"
#include "ui/waveform_window.h"

namespace vantelio {
namespace {

using K = ControlKind;
using F = FontCode;
using L = Look;

// clang-format off
constexpr ControlLayout kControls[] = {
    // Window furniture.
    {"Label2", K::Label, "Vantelio", {120, 120, 4215, 495}, F::T, L::Face},
    {"Picture1", K::Picture, "", {240, 720, 5055, 3015}, F::W, L::Face},
    {"Label66", K::Label, "Attendere!!", {360, 7800, 1335, 255}, F::W, L::Face},
    {"Label67", K::Label, "info@vantelio.it", {13560, 6840, 1575, 285}, F::P, L::Contact},
    // Design block.
    {"Label1", K::Label, "Progetto > dati:", {8880, 360, 2055, 255}, F::U, L::Face},
    {"Label3", K::Label, "E", {8400, 720, 255, 255}, F::U, L::Face},
    {"Text1", K::TextBox, "", {8880, 720, 2055, 375}, F::W, L::Design, "E [V]"},
    {"Label4", K::Label, "[V]", {11040, 720, 735, 375}, F::U, L::Face},
    {"Label7", K::Label, "f", {8400, 1200, 255, 255}, F::U, L::Face},
    {"Text3", K::TextBox, "", {8880, 1200, 2055, 375}, F::W, L::Design, "f [kHz]"},
    {"Label8", K::Label, "[kHz]", {11040, 1200, 735, 255}, F::U, L::Face},
    {"Label9", K::Label, "D", {8400, 1680, 255, 255}, F::W, L::Face},
    {"Text2", K::TextBox, "", {8880, 1680, 2055, 375}, F::W, L::Design, "D [%]"},
    {"Label12", K::Label, "[%]", {11040, 1680, 495, 255}, F::U, L::Face},
    {"Text4", K::TextBox, "", {6240, 2040, 1095, 375}, F::W, L::Design, "ton [%]"},
    {"Label13", K::Label, "[%] di ton impiegata dall'impulso in uscita  per passare da E al ",
     {7440, 2160, 5295, 255}, F::W, L::Face},
    {"Text5", K::TextBox, "", {12840, 2040, 1095, 375}, F::W, L::Design, "E [%]"},
    {"Label14", K::Label, "[%] di E con Rs = 0", {14040, 2160, 1815, 255}, F::W, L::Face},
    {"Label17", K::Label, "R", {8400, 2520, 375, 375}, F::U, L::Face},
    {"Text6", K::TextBox, "", {8880, 2520, 2055, 375}, F::W, L::Design, "R [kohm]"},
    {"Label6", K::Label, "[kohm]", {11040, 2520, 1095, 375}, F::U, L::Face},
    {"Label19", K::Label, "Progetto > Risultati:", {8880, 3240, 2175, 255}, F::U, L::Face},
    {"Label22", K::Label, "C", {8400, 3600, 375, 375}, F::U, L::Face},
    {"Label25", K::Label, "", {8880, 3600, 2055, 375}, F::W, L::DesignResult},
    {"Label23", K::Label, "[nF]", {11040, 3600, 495, 375}, F::U, L::Face},
    {"Command1", K::Button, "Calcola C", {12360, 3480, 2895, 495}, F::W, L::Design},
    {"Command3", K::Button, "Dati Esempio", {13560, 1200, 1455, 495}, F::W, L::Design},
    // Verification block.
    {"Label35", K::Label, "Verifica > dati:", {1800, 3960, 1575, 255}, F::W, L::Face},
    {"Label36", K::Label, "E", {1440, 4440, 255, 255}, F::U, L::Face},
    {"Text7", K::TextBox, "", {1800, 4320, 1935, 375}, F::W, L::Verification, "E [V]"},
    {"Label37", K::Label, "[V]", {3840, 4440, 375, 255}, F::U, L::Face},
    {"Label46", K::Label, "f", {1440, 4920, 135, 255}, F::U, L::Face},
    {"Text12", K::TextBox, "", {1800, 4800, 1935, 375}, F::W, L::Verification, "f [kHz]"},
    {"Label47", K::Label, "[kHz]", {3840, 4800, 735, 255}, F::U, L::Face},
    {"Label38", K::Label, "D", {1440, 5400, 255, 255}, F::W, L::Face},
    {"Text8", K::TextBox, "", {1800, 5280, 1935, 375}, F::W, L::Verification, "D [%]"},
    {"Label39", K::Label, "[%]", {3840, 5280, 495, 375}, F::U, L::Face},
    {"Label40", K::Label, "R", {1440, 6000, 255, 255}, F::U, L::Face},
    {"Text9", K::TextBox, "", {1800, 5880, 1935, 375}, F::W, L::Verification, "R [kohm]"},
    {"Label43", K::Label, "[kohm]", {3840, 5880, 855, 375}, F::U, L::Face},
    {"Label41", K::Label, "C", {1440, 6600, 255, 255}, F::U, L::Face},
    {"Text10", K::TextBox, "", {1800, 6480, 1935, 375}, F::W, L::Verification, "C [nF]"},
    {"Label44", K::Label, "[nF]", {3840, 6480, 495, 375}, F::U, L::Face},
    {"Label48", K::Label, "N", {5040, 4320, 255, 255}, F::W, L::Face},
    {"Text13", K::TextBox, "1000", {5400, 4320, 1935, 375}, F::W, L::Verification, "N"},
    {"Label56", K::Label, "Numero campioni", {7440, 4440, 1935, 255}, F::W, L::Face},
    {"Label49", K::Label, "NP", {5040, 4800, 255, 255}, F::W, L::Face},
    {"Text14", K::TextBox, "10", {5400, 4800, 1935, 375}, F::W, L::Verification, "NP"},
    {"Label57", K::Label, "Numero periodi visualizzati", {7440, 4920, 2655, 255}, F::W, L::Face},
    {"Label64", K::Label, "NI", {4920, 5400, 375, 255}, F::W, L::Face},
    {"Text15", K::TextBox, "1000", {5400, 5280, 1935, 375}, F::W, L::Verification, "NI"},
    {"Label65", K::Label, "Numero iterazioni", {7560, 5400, 1695, 255}, F::W, L::Face},
    {"Label5", K::Label, "Rs", {5040, 7320, 255, 255}, F::W, L::Face},
    {"Text11", K::TextBox, "0", {5400, 7200, 1935, 375}, F::W, L::Verification, "Rs [kohm]"},
    {"Label10", K::Label, "[kohm]", {7440, 7200, 855, 375}, F::U, L::Face},
    {"Command2", K::Button, "Grafici", {1800, 7680, 1935, 495}, F::W, L::Verification},
    // Legend lines.
    {"Label50", K::Label, "E = ampiezza dell'impulso positivo in ingresso Vi", {5040, 5760, 4335, 255}, F::W,
     L::Face},
    {"Label52", K::Label, "f = frequenza del segnale in ingresso", {5040, 6120, 3495, 255}, F::W, L::Face},
    {"Label58", K::Label, "D = duty cycle = ton/(ton+toff)  = ton*f", {5040, 6480, 3495, 255}, F::W, L::Face},
    {"Label11", K::Label, "Rs =  resistenza interna del generatore Vi ( se ideale:  Rs = 0 )",
     {5040, 6840, 5535, 255}, F::W, L::Face},
    {"Label59", K::Label, "ton  = intervallo di tempo in cui il segnale in ingresso è alto = E",
     {9480, 5760, 5775, 255}, F::W, L::Face},
    {"Label60", K::Label, "toff = intervallo di tempo in cui il segnale in ingresso è basso = 0",
     {9480, 6120, 5775, 255}, F::W, L::Face},
};
// clang-format on

// clang-format off
constexpr const char* kFocusOrder[] = {"Picture1", "Text1", "Text3",  "Text4",    "Text6",  "Command1", "Text7",
                                       "Text8",    "Text9", "Text10", "Text12",   "Command2", "Text13", "Text14",
                                       "Command3", "Text15", "Text2", "Text5",    "Text11"};
// clang-format on

constexpr TwipsRect kClientArea{0, 0, 15990, 8550};

}  // namespace

// The span refers to the constexpr table itself, not to a copy, so it stays valid for the whole
// run of the program.
std::span<const ControlLayout> MainWindowControls() {
    return kControls;
}

// Keeps a reference to state, so the caller's object must outlive the window. The order of the
// steps matters: the controls must exist before the picture, the tab chain and the button
// connections look them up, as findChild gives null for a name not created yet.
MainWindow::MainWindow(CircuitState& state, QWidget* parent) : QWidget(parent), m_state(state) {
    SetUpWindow(this, QStringLiteral("Vantelio"), kClientArea);

    // Creation follows the table from top to bottom. In Qt this order would also be the Tab order
    // if the chain below did not replace it.
    for (const ControlLayout& control : kControls) {
        CreateControl(this, control);
    }
    // Loaded from the program's Qt resources. If that fails the pixmap is null and the label stays
    // empty, with no error raised.
    findChild<QLabel*>(QStringLiteral("Picture1"))
        ->setPixmap(QPixmap(QStringLiteral(":/assets/circuit.jpg")));

    // setTabOrder links two widgets at a time, so the chain is built from front to back, the
    // second widget of one call being the first of the next. The first name has no predecessor,
    // hence the null test: 19 names make 18 links. The order is not that of the layout: from Text3
    // (f) it goes on to Text4 (ton), while Text2 (D) comes near the end.
    QWidget* previous = nullptr;
    for (const char* name : kFocusOrder) {
        QWidget* widget = findChild<QWidget*>(QString::fromLatin1(name));
        if (previous != nullptr) {
            setTabOrder(previous, widget);
        }
        previous = widget;
    }
    // The picture heads the chain and takes the focus, so that no text box or button starts with
    // it. The window is not active yet; Qt keeps the request and applies it on activation.
    findChild<QWidget*>(QStringLiteral("Picture1"))->setFocus();

    connect(findChild<QPushButton*>(QStringLiteral("Command1")), &QPushButton::clicked, this,
            &MainWindow::designCapacitor);
    connect(findChild<QPushButton*>(QStringLiteral("Command2")), &QPushButton::clicked, this,
            &MainWindow::runVerification);
    connect(findChild<QPushButton*>(QStringLiteral("Command3")), &QPushButton::clicked, this,
            &MainWindow::fillExampleData);
}

// Searches the window's own children, not deeper ones. The name must be that of a TextBox row in
// kControls: another name or widget type gives null, and the callers use the result unchecked.
QLineEdit* MainWindow::textBox(const char* name) const {
    return findChild<QLineEdit*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

QLabel* MainWindow::label(const char* name) const {
    return findChild<QLabel*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

// Reads the texts at the moment of the click and writes nothing to the window until the core has
// reported success, so the fields change together or not at all.
void MainWindow::designCapacitor() {
    // The position in this list tells DesignCapacitor what a text means: E, D, f, share of ton,
    // share of E, R. It differs from the window, where f stands above D. Two names swapped here
    // would still compile and would swap their values.
    constexpr const char* kFields[kDesignFieldCount] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"};
    // texts owns the characters and views points into them, so texts must live until
    // DesignCapacitor has returned. The array has its full size from the start; strings in a
    // growing vector could be moved and leave the views dangling.
    std::array<std::string, kDesignFieldCount> texts;
    std::array<std::string_view, kDesignFieldCount> views;
    for (std::size_t k = 0; k < kDesignFieldCount; ++k) {
        texts[k] = textBox(kFields[k])->text().toStdString();
        views[k] = texts[k];
    }
    const DesignOutcome outcome = DesignCapacitor(m_state, views, DecimalSeparator(), CoreShowMessage());
    // On another status the result label and the verification fields keep what they showed before,
    // which may belong to an earlier design.
    if (outcome.status != DesignStatus::Done) {
        return;
    }
    label("Label25")->setText(QString::fromStdString(outcome.texts.capacitanceResult));
    // The pointers refer to strings inside outcome, which lives to the end of this method. The box
    // numbers do not follow the order of the values: the frequency goes to Text12, between E
    // (Text7) and D (Text8). N, NP, NI and Rs are not results and keep their texts.
    const std::pair<const char*, const std::string*> results[] = {
        {"Text7", &outcome.texts.amplitude},    {"Text12", &outcome.texts.frequency},
        {"Text8", &outcome.texts.dutyCycle},    {"Text10", &outcome.texts.capacitance},
        {"Text9", &outcome.texts.resistance},
    };
    for (const auto& [name, text] : results) {
        QLineEdit* box = textBox(name);
        box->setText(QString::fromStdString(*text));
        // Blue marks the values that the design has put in.
        SetTextColour(box, colours::kBlueText);
    }
}

// Reads and checks nothing itself: the window, the shared circuit state and the waveform window
// member go to RunVerification in one call.
void MainWindow::runVerification() {
    RunVerification(*this, m_state, m_waveformWindow);
}

// Fills the fields without starting a design: "Calcola C" must still be pressed. The values are E
// 10 V, D 50 %, f 10 kHz, 10 % of ton, 10 % of E and R 10 kohm. Text11, the Rs of the
// verification, is set to 0 too, which matches the "con Rs = 0" of the design block.
void MainWindow::fillExampleData() {
    const std::pair<const char*, std::int16_t> example[] = {
        {"Text1", 10}, {"Text2", 50}, {"Text3", 10}, {"Text4", 10},
        {"Text5", 10}, {"Text6", 10}, {"Text11", 0},
    };
    for (const auto& [name, value] : example) {
        textBox(name)->setText(QString::fromStdString(FormatInteger(value)));
    }
}

}  // namespace vantelio
