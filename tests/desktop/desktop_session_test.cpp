// The program in a desktop session: a real X server with a window manager, where activation,
// stacking and tooltips behave as a user meets them. Run by scripts/desktop_session.sh, which
// starts a virtual display and openbox; elsewhere the test is skipped.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <bit>

#include "app/sweep_service.h"
#include "core/fields/field_table.h"
#include "core/text/number_text.h"
#include "core/tuning/slider_scale.h"
#include "gui_fixture.h"
#include "plot/plot_mapping.h"
#include "ui/common/look.h"
#include "ui/common/result_files.h"
#include "ui/curve/design_curve_window.h"
#include "ui/main/tuning_runs.h"
#include "ui/waveform/exact_figures.h"
#include "ui/waveform/measurement_panel.h"
#include "ui/waveform/plot_area.h"
#include "ui/waveform/plot_view.h"
#include "ui/waveform/read_out_panel.h"
#include "ui/waveform/tuning_panel.h"
#include "ui/waveform/waveform_actions.h"
#include "ui/waveform/waveform_window.h"

namespace vantelio {

// Returned to CTest for a test that did not run.
constexpr int kSkipped = 77;

namespace {

QWidget* VisibleTooltip() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// The client windows from bottom to top, as the window manager stacks them.
QStringList Stacking() {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    xprop.waitForFinished(5000);
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    QStringList ids;
    for (const QString& part : out.section(QLatin1Char('#'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        ids << QString::number(part.trimmed().toULongLong(nullptr, 16));
    }
    return ids;
}

// Whether the window manager puts the window on top of the others within five seconds.
bool ComesOnTop(const QWidget* window) {
    const QString id = QString::number(window->winId());
    return QTest::qWaitFor([&] { return Stacking().value(Stacking().size() - 1) == id; }, 5000);
}

// Real input through the X server (XTest), which the window manager sees as a user's.
bool Xdotool(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// The display's pixels of a point in the program's coordinates, under QT_SCALE_FACTOR too.
QPoint OnDisplay(const QWidget* widget, QPoint p) {
    return (QPointF(p) * widget->devicePixelRatioF()).toPoint();
}

// A click at the centre of a widget, placed relative to its window's client area.
void RealClick(QWidget* widget) {
    const QPoint p = OnDisplay(widget, widget->mapTo(widget->window(), widget->rect().center()));
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", "--window", QString::number(widget->window()->winId()),
                         QString::number(p.x()), QString::number(p.y())}));
    ASSERT_TRUE(Xdotool({"click", "1"}));
}

// Clicks into a field, selects its text and types over it, as a user does.
void RealType(QLineEdit* box, const QString& text) {
    RealClick(box);
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }, 5000));
    ASSERT_TRUE(Xdotool({"key", "ctrl+a"}));
    ASSERT_TRUE(Xdotool({"type", "--delay", "20", text}));
    EXPECT_TRUE(QTest::qWaitFor([box, text] { return box->text() == text; }, 5000))
        << box->text().toStdString();
}

// The main window of the GUI tests, shown on the display.
class DesktopSession : public testing::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // A real click on a button of the main window, handled, and the run it may start ended.
    void click(const char* name) {
        auto* button = qobject_cast<QPushButton*>(control(name));
        ASSERT_NE(button, nullptr);
        // On a screen smaller than the window, scrolled into its view first, as a user would.
        if (auto* scroll = window->findChild<QScrollArea*>("formScroll")) {
            scroll->ensureWidgetVisible(button);
            QApplication::processEvents();
        }
        QSignalSpy clicked(button, &QPushButton::clicked);
        RealClick(button);
        ASSERT_TRUE(clicked.count() > 0 || clicked.wait(5000)) << name;
        ASSERT_TRUE(testing::FinishRun(window->verification()));
    }
    // "Dati Esempio", "Calcola C", "Grafici": the waveform window of the example, on screen.
    WaveformWindow* openWaveforms() {
        click("Command3");
        click("Command1");
        click("Command2");
        WaveformWindow* waveforms = window->waveformWindow();
        EXPECT_NE(waveforms, nullptr);
        EXPECT_TRUE(waveforms != nullptr && QTest::qWaitForWindowExposed(waveforms));
        return waveforms;
    }
    // The example's waveform window, its run ended, made active by a real click into its plot;
    // null where any of that failed.
    WaveformWindow* activeWaveforms() {
        WaveformWindow* waveforms = openWaveforms();
        if (waveforms == nullptr ||
            !QTest::qWaitFor([&] { return !window->verification().inProgress(); }, 10000)) {
            return nullptr;
        }
        RealClick(waveforms->plotArea());
        return QTest::qWaitForWindowActive(waveforms, 5000) ? waveforms : nullptr;
    }
    // A real click on the main window's verification block, between its fields, where a
    // waveform window never lies, brings it up and makes it active.
    void activateMainWindow() {
        const QPoint p = window->form()->mapTo(window.get(), QPoint(300, 306));
        ASSERT_TRUE(Xdotool({"mousemove", "--sync", "--window", QString::number(window->winId()),
                             QString::number(p.x()), QString::number(p.y())}));
        ASSERT_TRUE(Xdotool({"click", "1"}));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 5000));
    }
    // The example with a slow capacitor, 1e9 steps (several seconds), started by real clicks.
    void startLongRun() {
        RealClick(qobject_cast<QPushButton*>(control("Command3")));
        ASSERT_TRUE(QTest::qWaitFor([this] { return text("Text1") == "10"; }, 5000));
        RealClick(qobject_cast<QPushButton*>(control("Command1")));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !label("Label25")->text().isEmpty(); }, 5000));
        RealType(box("Text10"), "1e7");
        RealType(box("Text15"), "1000000");
        RealClick(qobject_cast<QPushButton*>(control("Command2")));
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->verification().inProgress(); }, 5000));
        // The waveform window is mapped before anything else is done; the keyboard stays with
        // the main window.
        ASSERT_NE(window->waveformWindow(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->waveformWindow(), 5000));
        ASSERT_EQ(QApplication::activeWindow(), window.get());
    }
    // How long the run in progress takes to end, in milliseconds (-1: not within 10 s).
    qint64 msToTheEndOfTheRun() {
        QElapsedTimer timer;
        timer.start();
        if (!QTest::qWaitFor([this] { return !window->verification().inProgress(); }, 10000)) {
            return -1;
        }
        return timer.elapsed();
    }
};

TEST_F(DesktopSession, TheReadoutTooltipShowsOverAnInactiveWaveformWindow) {
    WaveformWindow* waveforms = openWaveforms();
    ASSERT_NE(waveforms, nullptr);
    // The user goes back to the main window, then points at a part of the plot it leaves in view.
    activateMainWindow();
    ASSERT_EQ(QApplication::activeWindow(), window.get());
    PlotArea* plot = waveforms->plotArea();
    const QRect mainFrame = window->frameGeometry();
    QPoint target;
    for (int y = 1; y < 10 && target.isNull(); ++y) {
        for (int x = 1; x < 10 && target.isNull(); ++x) {
            const QPoint p = plot->mapToGlobal(QPoint(plot->width() * x / 10, plot->height() * y / 10));
            if (!mainFrame.adjusted(-8, -8, 8, 8).contains(p)) {
                target = p;
            }
        }
    }
    if (target.isNull()) {
        // The main window covers the whole plot: the waveform window comes up, still inactive,
        // once the click's own raise of the main window is done.
        ASSERT_TRUE(ComesOnTop(window.get()));
        waveforms->raise();
        EXPECT_TRUE(ComesOnTop(waveforms));
        target = plot->mapToGlobal(QPoint(plot->width() / 4, plot->height() / 10));
    }
    QCursor::setPos(target - QPoint(3, 3));
    QTest::qWait(100);
    QCursor::setPos(target);
    EXPECT_TRUE(QTest::qWaitFor([] { return VisibleTooltip() != nullptr; }, 5000));
    QWidget* tooltip = VisibleTooltip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_TRUE(plot->toolTip().startsWith("t= "));
    EXPECT_EQ(QToolTip::text(), plot->toolTip());
    EXPECT_EQ(qobject_cast<QLabel*>(tooltip)->text(), plot->toolTip());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DesktopSession, ASecondGraficiBringsTheWaveformWindowToTheFront) {
    WaveformWindow* waveforms = openWaveforms();
    ASSERT_NE(waveforms, nullptr);
    // The new window is on top, and the keyboard stays with the main window.
    EXPECT_TRUE(ComesOnTop(waveforms));
    EXPECT_EQ(QApplication::activeWindow(), window.get());
    const QRect placed = waveforms->geometry();
    // Ten times in a row, by real clicks: the main window comes up, then "Grafici" brings the
    // waveform window back on top of it, and the main window keeps the keyboard.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        activateMainWindow();
        ASSERT_TRUE(ComesOnTop(window.get()));
        click("Command2");
        EXPECT_TRUE(ComesOnTop(waveforms));
        EXPECT_EQ(QApplication::activeWindow(), window.get());
    }
    EXPECT_EQ(waveforms->geometry(), placed);
    // Keys typed into the main window's field after a "Grafici" stay there.
    RealType(box("Text14"), "12");
    click("Command2");
    ASSERT_TRUE(Xdotool({"type", "--delay", "20", "3"}));
    QTest::qWait(300);
    EXPECT_EQ(text("Text14"), "12");
    EXPECT_EQ(waveforms->measurements()->thresholdField()->text(), "10");
    EXPECT_EQ(QApplication::activeWindow(), window.get());
}

// During a long run the windows answer: the main window is dragged by its title bar and painted
// at its new place, a digit typed into NP stays, the progress window shows, and Esc ends the
// run with no message; the next run completes.
TEST_F(DesktopSession, ALongRunKeepsTheWindowsAlive) {
    startLongRun();
    // The main window comes up over the waveform window, then is dragged by its title bar,
    // through the window manager.
    activateMainWindow();
    const QRect frame = window->frameGeometry();
    const QPoint grip(frame.center().x(), (frame.top() + window->geometry().top()) / 2);
    const QPoint moved = window->pos() + QPoint(120, 60);
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", QString::number(grip.x()), QString::number(grip.y())}));
    ASSERT_TRUE(Xdotool({"mousedown", "1"}));
    for (int step = 1; step <= 6; ++step) {
        ASSERT_TRUE(Xdotool({"mousemove", "--sync", QString::number(grip.x() + 20 * step),
                             QString::number(grip.y() + 10 * step)}));
    }
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->pos() == moved; }, 5000)) << window->pos().x();
    EXPECT_TRUE(window->verification().inProgress());
    // Painted there: the field of E in its colour, on the screen where the window now is.
    QWidget* design = box("Text1");
    const QPoint face = design->mapToGlobal(QPoint(design->width() / 4, design->height() / 2));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QImage screen =
                QGuiApplication::primaryScreen()->grabWindow(0, face.x(), face.y(), 1, 1).toImage();
            return QColor(screen.pixel(0, 0)) == QColor(192, 192, 255);
        },
        5000));

    if (!qEnvironmentVariableIsEmpty("VANTELIO_DESKTOP_PICTURES")) {
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            qEnvironmentVariable("VANTELIO_DESKTOP_PICTURES") + "/during-a-run.png");
    }
    // A digit typed into NP during the run stays.
    RealClick(box("Text14"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return box("Text14")->hasFocus(); }, 5000));
    ASSERT_TRUE(Xdotool({"key", "End", "9"}));
    EXPECT_TRUE(QTest::qWaitFor([this] { return text("Text14") == "109"; }, 5000))
        << text("Text14").toStdString();

    VerificationRun& run = window->verification();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return run.progressWindow() != nullptr && run.progressWindow()->isVisible(); }, 5000));
    EXPECT_TRUE(run.progressWindow()->statusLabel()->text().startsWith("Simulazione in corso"));
    EXPECT_EQ(run.progressWindow()->cancelButton()->text(), "&Annulla");
    EXPECT_TRUE(box("Text14")->hasFocus());  // the progress window took no keystroke

    ASSERT_TRUE(run.inProgress());
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    const qint64 ended = msToTheEndOfTheRun();
    std::printf("Esc to the end of the run: %lld ms\n", static_cast<long long>(ended));
    EXPECT_GE(ended, 0);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(text("Text14"), "109");

    RealType(box("Text10"), "2.171E-01");
    RealType(box("Text15"), "1000");
    RealType(box("Text14"), "10");
    RealClick(qobject_cast<QPushButton*>(control("Command2")));
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            return !label("Label25")->text().isEmpty() && window->waveformWindow() &&
                   !testing::Child<QLabel>(window->waveformWindow(), "Label2")->text().isEmpty();
        },
        10000));
    EXPECT_EQ(testing::Child<QLabel>(window->waveformWindow(), "Label2")->text(), "1,000E+01");
    EXPECT_EQ(testing::Child<QLabel>(window->waveformWindow(), "Label3")->text(), "-1,000E+01");
}

// Alt+F4 on the main window during a run closes it and stops the run; the waveform window
// stays, and its read-out works.
TEST_F(DesktopSession, AltF4OnTheMainWindowDuringARunLeavesTheWaveformWindow) {
    startLongRun();
    WaveformWindow* waveforms = window->waveformWindow();
    ASSERT_NE(waveforms, nullptr);
    activateMainWindow();
    ASSERT_TRUE(Xdotool({"key", "alt+F4"}));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }, 5000));
    EXPECT_GE(msToTheEndOfTheRun(), 0);
    ASSERT_EQ(window->waveformWindow(), waveforms);
    EXPECT_TRUE(waveforms->isVisible());
    EXPECT_TRUE(messages.isEmpty());
    // The read-out of the waveform window still follows the cursor.
    PlotArea* plot = waveforms->plotArea();
    const QPoint p = plot->mapTo(waveforms, QPoint(plot->width() / 4, plot->height() / 10));
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", "--window", QString::number(waveforms->winId()),
                         QString::number(p.x()), QString::number(p.y())}));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return testing::Child<QRadioButton>(waveforms, "Option1")->isChecked(); }, 5000));
}

// The zoom by real input: a wheel notch keeps the time under the cursor, a drag from 10 % to
// 20 % of the width shows that interval, the tooltip over its left edge reads the interval's
// start, and a double-click gives back the plot pixel for pixel.
TEST_F(DesktopSession, ZoomingWithTheMouse) {
    WaveformWindow* waveforms = openWaveforms();
    ASSERT_NE(waveforms, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->verification().inProgress(); }, 10000));
    PlotArea* plot = waveforms->plotArea();
    const QImage whole = plot->image();
    const PlotGeometry g = plot->plotGeometry();
    const QString client = QString::number(waveforms->winId());
    // Window position of a position across the drawing area, at a height in the Vi band.
    auto at = [&](double across) {
        return plot->mapTo(waveforms, QPoint(2 + static_cast<int>(std::lround(across * (g.width - 1) / 100)),
                                             plot->height() / 8));
    };
    auto moveTo = [&](QPoint p) {
        ASSERT_TRUE(Xdotool(
            {"mousemove", "--sync", "--window", client, QString::number(p.x()), QString::number(p.y())}));
    };

    moveTo(at(30));
    const double before = ViewToPlotX(waveforms->view(), 30);
    ASSERT_TRUE(Xdotool({"click", "4"}));  // one notch away from the user
    ASSERT_TRUE(QTest::qWaitFor([&] { return !waveforms->view().whole(); }, 5000));
    const double pixel = waveforms->view().width() / (g.width - 1);
    EXPECT_NEAR(ViewToPlotX(waveforms->view(), 30), before, pixel);
    ASSERT_TRUE(Xdotool({"click", "5"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return waveforms->view().whole(); }, 5000));

    moveTo(at(10));
    ASSERT_TRUE(Xdotool({"mousedown", "1"}));
    for (int k = 1; k <= 5; ++k) {
        moveTo(at(10 + 2 * k));
    }
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !waveforms->view().whole(); }, 5000));
    EXPECT_NEAR(waveforms->view().from, 10, 100.0 / (g.width - 1));
    EXPECT_NEAR(waveforms->view().to, 20, 100.0 / (g.width - 1));

    moveTo(at(0) + QPoint(0, 3));
    moveTo(at(0));
    EXPECT_TRUE(QTest::qWaitFor([] { return VisibleTooltip() != nullptr; }, 5000));
    const QString start = QString::fromStdString(
        FormatNumber(TimeAtX(waveforms->view().from, 10, 10e3), NumberPattern::Fixed2, ","));
    EXPECT_TRUE(plot->toolTip().startsWith("t= " + start + "usec ; Vi(t) = "))
        << plot->toolTip().toStdString();

    moveTo(at(50));
    ASSERT_TRUE(Xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return waveforms->view().whole(); }, 5000));
    EXPECT_EQ(plot->image(), whole);
    EXPECT_TRUE(messages.isEmpty());
}

// Comparing by real input: a click puts cursor A, Shift+click cursor B, Ctrl+R keeps the run,
// Alt+Right moves A by a sample, Delete removes both.
TEST_F(DesktopSession, CursorsAndReferencesByRealInput) {
    WaveformWindow* waveforms = openWaveforms();
    ASSERT_NE(waveforms, nullptr);
    PlotArea* plot = waveforms->plotArea();
    PlotView* view = waveforms->plotView();
    const PlotGeometry g = plot->plotGeometry();
    const QString client = QString::number(waveforms->winId());
    auto clickAt = [&](double across, const QStringList& modifiers) {
        const QPoint p = plot->mapTo(
            waveforms,
            QPoint(2 + static_cast<int>(std::lround(across * (g.width - 1) / 100)), plot->height() / 2));
        ASSERT_TRUE(Xdotool(
            {"mousemove", "--sync", "--window", client, QString::number(p.x()), QString::number(p.y())}));
        for (const QString& key : modifiers) {
            ASSERT_TRUE(Xdotool({"keydown", key}));
        }
        ASSERT_TRUE(Xdotool({"click", "1"}));
        for (const QString& key : modifiers) {
            ASSERT_TRUE(Xdotool({"keyup", key}));
        }
    };
    clickAt(30, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->cursorSample(CursorName::A).has_value(); }, 5000));
    EXPECT_NEAR(static_cast<double>(*view->cursorSample(CursorName::A)), 3000, 20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !waveforms->comparisonStrip()->isHidden(); }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowActive(waveforms, 5000));
    ASSERT_TRUE(Xdotool({"key", "ctrl+r"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->references().size() == 1; }, 5000));
    clickAt(60, {"shift"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->cursorSample(CursorName::B).has_value(); }, 5000));
    const std::int64_t a = *view->cursorSample(CursorName::A);
    ASSERT_TRUE(Xdotool({"key", "alt+Right"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->cursorSample(CursorName::A) == a + 1; }, 5000));
    ASSERT_TRUE(Xdotool({"key", "Delete"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->hasCursors(); }, 5000));
    EXPECT_TRUE(messages.isEmpty());
}

// The design curve by real input: Ctrl+K in the waveform window, Enter in "Da", then a click on a
// point shows its run in the waveform window.
TEST_F(DesktopSession, TheDesignCurveByRealInput) {
    WaveformWindow* waveforms = openWaveforms();
    ASSERT_NE(waveforms, nullptr);
    RealClick(waveforms->plotArea());  // activates the window (and puts cursor A)
    ASSERT_TRUE(QTest::qWaitForWindowActive(waveforms, 5000));
    ASSERT_TRUE(Xdotool({"key", "ctrl+k"}));
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return window->verification().designCurveWindow() != nullptr; }, 5000));
    DesignCurveWindow* curve = window->verification().designCurveWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(curve, 5000));
    ASSERT_TRUE(QTest::qWaitFor([curve] { return curve->fromField()->hasFocus(); }, 5000));
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    ASSERT_TRUE(QTest::qWaitFor([curve] { return curve->saveAction()->isEnabled(); }, 20000));
    EXPECT_TRUE(curve->crossingLabel()->text().startsWith("obiettivo raggiunto per C = "))
        << curve->crossingLabel()->text().toStdString();
    const QPoint at = curve->plot()->mapTo(curve, curve->plot()->pointPosition(5).toPoint());
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", "--window", QString::number(curve->winId()),
                         QString::number(at.x()), QString::number(at.y())}));
    ASSERT_TRUE(Xdotool({"click", "1"}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return waveforms->run() != nullptr &&
                   waveforms->run()->C == ParseNumber(PointFieldText(*curve->sweptRange(), 5)) * 1e-9;
        },
        10000));
    EXPECT_EQ(text("Text10"), QString::fromStdString(PointFieldText(*curve->sweptRange(), 5)));
    // The curve window, where the user clicked, stays in front of the waveform window the run
    // brought up, and keeps the keyboard.
    const auto above = [&] {
        const QStringList order = Stacking();
        return order.indexOf(QString::number(curve->winId())) >
               order.indexOf(QString::number(waveforms->winId()));
    };
    EXPECT_TRUE(QTest::qWaitFor(above, 5000)) << Stacking().join(",").toStdString();
    EXPECT_EQ(QApplication::activeWindow(), curve);
    // Minimised, Ctrl+K in the waveform window brings it back.
    ASSERT_TRUE(Xdotool({"windowminimize", "--sync", QString::number(curve->winId())}));
    ASSERT_TRUE(QTest::qWaitFor([curve] { return curve->isMinimized(); }, 5000));
    RealClick(waveforms->plotArea());
    ASSERT_TRUE(QTest::qWaitForWindowActive(waveforms, 5000));
    ASSERT_TRUE(Xdotool({"key", "ctrl+k"}));
    EXPECT_TRUE(QTest::qWaitFor([curve] { return !curve->isMinimized() && curve->isVisible(); }, 5000));
    EXPECT_TRUE(QTest::qWaitForWindowActive(curve, 5000));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// A new waveform window leaves the verification fields and "Grafici" visible: the window
// manager keeps it where the program put it, clear of them.
TEST_F(DesktopSession, TheWaveformWindowLeavesTheVerificationFieldsVisible) {
    WaveformWindow* waveforms = openWaveforms();
    ASSERT_NE(waveforms, nullptr);
    const QRect frame = waveforms->frameGeometry();
    for (const char* name : {"Text7", "Text8", "Text9", "Text10", "Text11", "Text12", "Text13", "Text14",
                             "Text15", "Command2"}) {
        QWidget* control = this->control(name);
        const QRect shown(control->mapToGlobal(QPoint(0, 0)), control->size());
        EXPECT_FALSE(frame.intersects(shown)) << name;
    }
    // A real click on "Grafici" reaches it, with the waveform window open.
    click("Command2");
    EXPECT_TRUE(messages.isEmpty());
}

// The example on the screen the session runs on (scripts/desktop_session.sh runs this case on
// each screen size and scale): both windows within the screen, "Grafici" not covered, and the
// exact block and "Usa questo C" on screen once the wheel over the column has brought them into
// its view. Pictures of both states where asked for.
TEST_F(DesktopSession, TheExampleOnThisScreen) {
    WaveformWindow* waveforms = openWaveforms();
    ASSERT_NE(waveforms, nullptr);
    const QScreen* screen = waveforms->screen();
    const QRect available = screen->availableGeometry();
    const QString name = QStringLiteral("screen-%1x%2-at-%3")
                             .arg(qRound(screen->geometry().width() * screen->devicePixelRatio()))
                             .arg(qRound(screen->geometry().height() * screen->devicePixelRatio()))
                             .arg(screen->devicePixelRatio());
    const auto picture = [&](const QString& what) {
        if (!qEnvironmentVariableIsEmpty("VANTELIO_DESKTOP_PICTURES")) {
            QApplication::processEvents();
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                qEnvironmentVariable("VANTELIO_DESKTOP_PICTURES") + "/" + name + "-" + what + ".png");
        }
    };
    std::printf("%s: main window %dx%d, waveform window %dx%d at %d,%d\n", name.toUtf8().constData(),
                window->width(), window->height(), waveforms->width(), waveforms->height(), waveforms->x(),
                waveforms->y());
    EXPECT_TRUE(available.contains(window->frameGeometry()));
    EXPECT_TRUE(available.contains(waveforms->frameGeometry()));
    QWidget* grafici = control("Command2");
    EXPECT_FALSE(
        waveforms->frameGeometry().intersects(QRect(grafici->mapToGlobal(QPoint(0, 0)), grafici->size())));
    // The run's measurements are in view as the window opens.
    auto* column = waveforms->findChild<QScrollArea*>("figuresColumn");
    ASSERT_NE(column, nullptr);
    const QRect view(column->viewport()->mapToGlobal(QPoint(0, 0)), column->viewport()->size());
    const auto inView = [&](const QWidget* w) {
        const QRect shown(w->mapToGlobal(QPoint(0, 0)), w->size());
        return view.contains(shown) && available.contains(shown);
    };
    EXPECT_TRUE(inView(waveforms->measurements()->fallVerdictLabel()));
    picture("opened");
    // The wheel over the column down to its end: the exact block, whole.
    const QPoint wheelAt = OnDisplay(column, view.center());
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", QString::number(wheelAt.x()), QString::number(wheelAt.y())}));
    QScrollBar* bar = column->verticalScrollBar();
    for (int notch = 0; notch < 20 && bar->value() < bar->maximum(); ++notch) {
        ASSERT_TRUE(Xdotool({"click", "5"}));
        QTest::qWait(30);
    }
    QTest::qWait(200);
    for (int k = 0; k < 5; ++k) {
        EXPECT_FALSE(waveforms->exactFigures()->figure(k)->text().isEmpty()) << k;
        EXPECT_TRUE(inView(waveforms->exactFigures()->figure(k))) << k;
    }
    EXPECT_TRUE(waveforms->exactFigures()->useCapacitanceButton()->isVisible());
    EXPECT_TRUE(inView(waveforms->exactFigures()->useCapacitanceButton()));
    picture("exact");
    EXPECT_TRUE(messages.isEmpty());
}

// The three clicks that once read past the arrays: after the example's run, "Grafici" with
// N = 200000 and NI = 0 is refused; a wheel notch over the plot then zooms the example's run,
// on its own time axis.
TEST_F(DesktopSession, AWheelNotchAfterARefusedRunZoomsTheRunShown) {
    WaveformWindow* waveforms = openWaveforms();
    ASSERT_NE(waveforms, nullptr);
    activateMainWindow();
    RealType(box("Text13"), "200000");
    RealType(box("Text15"), "0");
    click("Command2");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Il numero delle iterazioni NI deve essere un numero intero"));
    // The waveform window to the front, as the user brings it there, and the notch over its plot.
    ASSERT_TRUE(Xdotool({"windowactivate", "--sync", QString::number(waveforms->winId())}));
    ASSERT_TRUE(QTest::qWaitForWindowActive(waveforms, 5000));
    PlotArea* plot = waveforms->plotArea();
    const QPoint centre = plot->mapTo(waveforms, QPoint(plot->width() / 2, plot->height() / 8));
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", "--window", QString::number(waveforms->winId()),
                         QString::number(centre.x()), QString::number(centre.y())}));
    ASSERT_TRUE(Xdotool({"click", "4"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !waveforms->view().whole(); }, 5000));
    ASSERT_NE(waveforms->run(), nullptr);
    EXPECT_EQ(waveforms->run()->N, 1000);
    const QString from = QString::fromStdString(
        FormatNumber(TimeAtX(waveforms->view().from, 10, 10e3), NumberPattern::Fixed2, ","));
    EXPECT_TRUE(waveforms->plotView()->timeRangeLabel()->text().startsWith("da " + from + " a "))
        << waveforms->plotView()->timeRangeLabel()->text().toStdString();
}

// The shortcuts of the waveform window reach their actions through the window manager: Ctrl+E
// asks for a data file and writes it, Ctrl+Alt+S a picture.
TEST_F(DesktopSession, ShortcutsSaveTheResults) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStringList asked;
    SetFileChooserForTesting([&](QWidget*, const FileRequest& request) {
        asked << request.caption;
        return FileChoice{folder.filePath(request.caption == "Esporta dati" ? "samples.csv" : "figure.png"),
                          {}};
    });
    WaveformWindow* waveforms = activeWaveforms();
    ASSERT_NE(waveforms, nullptr);
    ASSERT_TRUE(Xdotool({"key", "ctrl+e"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(folder.filePath("samples.csv")); }, 5000));
    ASSERT_TRUE(Xdotool({"key", "ctrl+alt+s"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(folder.filePath("figure.png")); }, 5000));
    EXPECT_EQ(asked, (QStringList{"Esporta dati", "Salva immagine"}));
    EXPECT_EQ(QImage(folder.filePath("figure.png")).size(), FigureSize(waveforms->figure()));
    SetFileChooserForTesting({});
    EXPECT_TRUE(messages.isEmpty());
}

// A click into a verification field of the main window, which has the keyboard while the
// waveform window "Grafici" raised covers part of it, brings the main window up: also under the
// window managers that raise no window that is active already (metacity, mutter).
TEST_F(DesktopSession, AClickIntoTheActiveMainWindowBringsItUp) {
    WaveformWindow* waveforms = openWaveforms();
    ASSERT_NE(waveforms, nullptr);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        RealClick(box("Text14"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return box("Text14")->hasFocus(); }, 5000));
        click("Command2");  // the waveform window on top, the keyboard with the main window
        ASSERT_TRUE(ComesOnTop(waveforms));
        EXPECT_EQ(QApplication::activeWindow(), window.get());
        RealClick(box("Text7"));
        EXPECT_TRUE(ComesOnTop(window.get())) << Stacking().join(",").toStdString();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// "Regola" by real input: Ctrl+G shows the sliders; a drag of C's handle across its range runs
// each value, the verdict turning where the measured fall crosses the goal; on release the field
// holds the slider's value in blue, the run shown is that value's, and "Grafici" gives its bits.
TEST_F(DesktopSession, ATuningDragByRealInput) {
    WaveformWindow* waveforms = activeWaveforms();
    ASSERT_NE(waveforms, nullptr);
    ASSERT_TRUE(Xdotool({"key", "ctrl+g"}));
    TuningPanel* panel = waveforms->tuningPanel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isVisible(); }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel, 5000));
    QSlider* c = panel->slider(VerificationField::Capacitance);
    const SliderScale scale = panel->scale(VerificationField::Capacitance);
    // The verdicts of the runs shown, in turn, each once.
    QStringList verdicts;
    QObject::connect(&window->verification().tuning(), &TuningRuns::runShown, [&] {
        const QString verdict = waveforms->measurements()->fallVerdictLabel()->text();
        if (verdicts.isEmpty() || verdicts.back() != verdict) {
            verdicts << verdict;
        }
    });
    // The handle's centre, and the groove's end, in the panel's coordinates.
    const int handle = c->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, c);
    const auto xOf = [&](int notch) {
        return QStyle::sliderPositionFromValue(c->minimum(), c->maximum(), notch, c->width() - handle) +
               handle / 2;
    };
    const QString id = QString::number(panel->winId());
    const auto moveTo = [&](int x) {
        const QPoint p = c->mapTo(panel, QPoint(x, c->height() / 2));
        ASSERT_TRUE(
            Xdotool({"mousemove", "--sync", "--window", id, QString::number(p.x()), QString::number(p.y())}));
    };
    const int start = c->value();
    moveTo(xOf(start));
    ASSERT_TRUE(Xdotool({"mousedown", "1"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->isSliderDown(); }, 5000));
    // Down to smaller C first (a faster fall), then up across the goal.
    for (int k = 1; k <= 10; ++k) {
        moveTo(xOf(start - 2 * k));
        QTest::qWait(15);
    }
    const int from = xOf(start - 20);
    const int end = xOf(start + (c->maximum() - start) * 2 / 3);
    for (int k = 1; k <= 30; ++k) {
        moveTo(from + (end - from) * k / 30);
        QTest::qWait(15);
    }
    EXPECT_EQ(waveforms->plotView()->runBeforeTheDrag() != nullptr, true) << "the faint trace while dragging";
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->verification().tuning().idle(); }, 10000));
    const int released = NearestNotch(scale, InFieldUnit(Quantity::Capacitance, waveforms->run()->C));
    const QString text = QString::fromStdString(NotchText(scale, released));
    EXPECT_GT(released, start);
    EXPECT_EQ(this->text("Text10"), text);
    EXPECT_EQ(TextColour(box("Text10")), colours::kBlueText);
    EXPECT_EQ(ValueOfNumber(Quantity::Capacitance, ParseNumber(text.toStdString())), waveforms->run()->C);
    ASSERT_GE(verdicts.size(), 2) << verdicts.join(" | ").toStdString();
    EXPECT_EQ(verdicts.front(), "obiettivo rispettato");
    EXPECT_EQ(verdicts.back(), "obiettivo non rispettato");
    const RunRecord tuned = waveforms->run();
    click("Command2");
    ASSERT_NE(waveforms->run(), tuned);
    ASSERT_EQ(waveforms->run()->Vo.size(), tuned->Vo.size());
    for (std::size_t k = 0; k < tuned->Vo.size(); ++k) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(waveforms->run()->Vo[k]),
                  std::bit_cast<std::uint64_t>(tuned->Vo[k]))
            << k;
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

}  // namespace
}  // namespace vantelio

int main(int argc, char* argv[]) {
    if (qEnvironmentVariable("VANTELIO_DESKTOP_SESSION") != QLatin1String("1") ||
        qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::puts("skipped: run by scripts/desktop_session.sh on a virtual display with a window manager");
        return vantelio::kSkipped;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantelio"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
