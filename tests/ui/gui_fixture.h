#pragma once

// A main window with recorded messages and a chosen decimal separator.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include "core/fields/circuit_state.h"
#include "finish_run.h"
#include "ui/common/decimal_separator.h"
#include "ui/common/form_builder.h"
#include "ui/common/message_box.h"
#include "ui/main/main_window.h"
#include "ui/waveform/exact_figures.h"
#include "ui/waveform/measurement_panel.h"
#include "ui/waveform/plot_view.h"
#include "ui/waveform/read_out_panel.h"
#include "ui/waveform/waveform_actions.h"
#include "ui/waveform/waveform_window.h"

// Readable failures for Qt strings.
// A control's or a menu item's text as it reads, its mnemonic's "&" left out.
inline QString Spoken(QString text) {
    return text.remove(QLatin1Char('&'));
}

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << texts.join(" | ").toStdString();
}

namespace vantelio::testing {

// A control of a window by its designer name (the controls sit on the window's form).
template <class Widget>
Widget* Child(const QWidget* parent, const char* name) {
    return parent->findChild<Widget*>(QString::fromLatin1(name));
}

// A control's place on its window's form, also where it stands in a scrolled column of the form.
inline QRect OnForm(const QWidget* widget) {
    const QWidget* form = widget->parentWidget();
    while (form != nullptr && form->objectName() != QLatin1String("form")) {
        form = form->parentWidget();
    }
    return form != nullptr ? QRect(widget->mapTo(form, QPoint(0, 0)), widget->size()) : widget->geometry();
}

// The control of a layout row, at the row's place and size in pixels (15 twips each).
template <class WindowRole>
QWidget* ExpectLaidOut(const QWidget* window, const ControlLayout<WindowRole>& control) {
    QWidget* widget = window->findChild<QWidget*>(QString::fromLatin1(control.name));
    EXPECT_NE(widget, nullptr) << control.name;
    if (widget != nullptr) {
        EXPECT_EQ(OnForm(widget), QRect(control.rect.left / 15, control.rect.top / 15,
                                        control.rect.width / 15, control.rect.height / 15))
            << control.name;
    }
    return widget;
}

// A main window on a fresh state, with the messages it shows recorded. A click waits for the
// run it may have started to end.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetMessageHandler([this](const QString& text) { messages << text; });
        SetDecimalSeparatorForTesting(QStringLiteral(","));
        window = std::make_unique<MainWindow>(state);
    }
    void TearDown() override {
        window.reset();
        QApplication::closeAllWindows();
        QApplication::processEvents();
        SetMessageHandler({});
        SetDecimalSeparatorForTesting({});
    }
    // A control by its designer name, reached through the window's typed accessor for its role
    // in the layout table (a plain label, which has no role, through its name).
    QWidget* control(const char* name) const {
        for (const ControlLayout<MainWindowRole>& row : MainWindowControls()) {
            if (std::string_view(row.name) != name) {
                continue;
            }
            switch (row.role) {
                case MainWindowRole::DesignField:
                    return window->designField(static_cast<DesignField>(row.slot));
                case MainWindowRole::VerificationField:
                    return window->verificationField(static_cast<VerificationField>(row.slot));
                case MainWindowRole::DesignResult:
                    return window->capacitanceResult();
                case MainWindowRole::DesignButton:
                    return window->designButton();
                case MainWindowRole::RunButton:
                    return window->runButton();
                case MainWindowRole::ExampleButton:
                    return window->exampleButton();
                case MainWindowRole::None:
                case MainWindowRole::CircuitPicture:
                    return Child<QWidget>(window.get(), name);
            }
        }
        ADD_FAILURE() << "no control " << name;
        return nullptr;
    }
    QLineEdit* box(const char* name) const { return qobject_cast<QLineEdit*>(control(name)); }
    QLabel* label(const char* name) const { return qobject_cast<QLabel*>(control(name)); }
    QString text(const char* name) const { return box(name)->text(); }
    void type(const char* name, const QString& value) {
        box(name)->clear();
        QTest::keyClicks(box(name), value);
    }
    // "Dati Esempio", "Calcola C", then the given changes, then "Grafici".
    void RunExample(std::initializer_list<std::pair<const char*, QString>> changes = {}) {
        click("Command3");
        click("Command1");
        for (const auto& [name, value] : changes) {
            type(name, value);
        }
        click("Command2");
    }
    // The waveform window of the last run, while it is open.
    WaveformWindow* form2() const { return window->waveformWindow(); }
    // The run the waveform window shows (there must be one).
    const SimulatedRun& shown() const {
        static const SimulatedRun none;
        EXPECT_TRUE(form2() != nullptr && form2()->run() != nullptr);
        return form2() != nullptr && form2()->run() != nullptr ? *form2()->run() : none;
    }
    void click(const char* name) {
        QTest::mouseClick(qobject_cast<QPushButton*>(control(name)), Qt::LeftButton);
        ASSERT_TRUE(FinishRun(window->verification()));
    }

    CircuitState state;
    QStringList messages;
    std::unique_ptr<MainWindow> window;
};

}  // namespace vantelio::testing
