#include <QAccessible>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolTip>

#include "circuits.h"
#include "core/measure/waveform_extrema.h"
#include "core/text/number_text.h"
#include "gui_fixture.h"
#include "plot/plot_drawing.h"
#include "ui/common/look.h"
#include "ui/main/run_progress_window.h"
#include "ui/main/verification_run.h"
#include "ui/waveform/exact_figures.h"
#include "ui/waveform/measurement_panel.h"
#include "ui/waveform/plot_area.h"
#include "ui/waveform/plot_view.h"
#include "ui/waveform/read_out_panel.h"
#include "ui/waveform/waveform_actions.h"
#include "ui/waveform/waveform_window.h"

namespace vantelio {
namespace {

using testing::Child;

using testing::ExpectLaidOut;
using testing::MainWindowTest;

class VerificationRunTest : public MainWindowTest {
  protected:
    // Asks form2() again at each call, so after a close and a new run it reads the new window's
    // label, not the old one's. It needs an open waveform window.
    QString valueBox(const char* name) const { return Child<QLabel>(form2(), name)->text(); }
    QColor colour(const char* name) const { return TextColour(box(name)); }
};

// Records what the plot draws.
struct Recorder : PlotCanvas {
    struct Line {
        float x1, y1, x2, y2;
        Ink ink;
    };
    // A fixed size, so the recorded lines don't depend on a window or a screen.
    PlotGeometry plotGeometry() const override { return {997, 605}; }
    void line(float x1, float y1, float x2, float y2, Ink ink) override {
        lines.push_back({x1, y1, x2, y2, ink});
    }
    // Columns are only counted: the tests that use this canvas expect segments or nothing at all.
    void column(int, int, int, Ink) override { ++columns; }
    std::vector<Line> lines;
    int columns = 0;
};

// The refusal comes before the waveform window is created, so form2() is still null.
TEST_F(VerificationRunTest, NothingHappensWithTheStartFields) {
    click("Command2");
    EXPECT_EQ(
        messages,
        QStringList{"Hai dimenticato di scrivere la tensione di picco del generatore Vi in ingresso: E"});
    EXPECT_EQ(form2(), nullptr);
}

// Missing values are looked for in all fields before the range of one is checked: with E at 0 and
// the capacitance blank, the message is about the blank field. In the second run both Text9 and
// Text10 are 0, and the capacitance is reported first.
TEST_F(VerificationRunTest, ValidationAndRangeOrders) {
    RunExample({{"Text7", "0"}, {"Text10", ""}});
    EXPECT_EQ(messages, QStringList{"Hai dimenticato di scrivere il valore della capacità in nF"});
    EXPECT_EQ(colour("Text7"), colours::kBlueText);  // nothing recoloured
    messages.clear();
    type("Text7", "10");
    type("Text9", "0");
    type("Text10", "0");
    click("Command2");
    EXPECT_EQ(messages, QStringList{"La capacità non può essere zero o negativa!"});
    EXPECT_EQ(form2(), nullptr);
}

// A field turns black when its value is taken over, before its range is checked, and the first
// rejected value ends the pass. The order seen here is Text7, Text8, Text12, then Text10 and
// Text9, so a rejected frequency leaves the last two blue.
TEST_F(VerificationRunTest, ColoursTurnBlackAtTheirMoments) {
    RunExample({{"Text7", "0"}});
    EXPECT_EQ(messages, QStringList{"La tensione in ingresso non può essere zero o negativa!"});
    EXPECT_EQ(colour("Text7"), colours::kBlackText);  // rejected, but black
    EXPECT_EQ(colour("Text8"), colours::kBlueText);

    messages.clear();
    // Writes the run's fields again: Text7 goes from 0 back to 10, so the next run gets past the
    // voltage and reaches the frequency.
    click("Command1");
    type("Text12", "0");
    click("Command2");
    EXPECT_EQ(messages, QStringList{"La frequenza non può essere zero o negativa!"});
    EXPECT_EQ(colour("Text7"), colours::kBlackText);
    EXPECT_EQ(colour("Text8"), colours::kBlackText);
    EXPECT_EQ(colour("Text12"), colours::kBlueText);
    EXPECT_EQ(colour("Text10"), colours::kBlueText);
    EXPECT_EQ(colour("Text9"), colours::kBlueText);
    EXPECT_EQ(state.E, 10);
    EXPECT_EQ(state.D, 0.5);
    // The value is stored first and rejected afterwards, so the state holds the refused 0.
    EXPECT_EQ(state.f, 0);
}

// The two halves tell the rounding rules apart: 10.5 becomes 10 and 11.5 becomes 12, where
// rounding half up would give 11 and 12. Counts may also be written with an exponent, as 2.5E2 for
// 250.
TEST_F(VerificationRunTest, CountsAreRoundedHalfToEven) {
    RunExample({{"Text14", "10.5"}, {"Text13", "2.5E2"}});
    EXPECT_EQ(state.NP, 10);
    EXPECT_EQ(state.N, 250);
    type("Text14", "11.5");
    click("Command2");
    EXPECT_EQ(state.NP, 12);
    for (const char* name : {"Text13", "Text14", "Text15"}) {
        EXPECT_EQ(colour(name), colours::kBlackText);
    }
}

TEST_F(VerificationRunTest, ExampleFlowShowsTheExtrema) {
    RunExample();
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_NE(form2(), nullptr);
    EXPECT_TRUE(form2()->isVisible());
    EXPECT_EQ(form2()->windowTitle(), "Forme d'onda reali");
    EXPECT_EQ(valueBox("Label2"), "1,000E+01");
    EXPECT_EQ(valueBox("Label3"), "-1,000E+01");
    for (const char* name : {"Text7", "Text8", "Text12", "Text10", "Text9", "Text11"}) {
        EXPECT_EQ(colour(name), colours::kBlackText) << name;
    }
    // The separator is changed between two runs in the same window, so the second pair of values
    // shows that the boxes are written anew, now with a dot. Text11 at 10 halves both extrema,
    // from 10 to 5 V.
    SetDecimalSeparatorForTesting(QStringLiteral("."));
    type("Text11", "10");
    click("Command2");
    EXPECT_EQ(valueBox("Label2"), "5.000E+00");
    EXPECT_EQ(valueBox("Label3"), "-5.000E+00");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the busy cursor is gone
}

TEST_F(VerificationRunTest, WaveformWindowLayout) {
    RunExample();
    WaveformWindow* w = form2();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->size(), QSize(1262, 667));
    EXPECT_EQ(w->parentWidget(), nullptr);
    EXPECT_FALSE(w->isModal());
    for (const ControlLayout<WaveformWindowRole>& control : WaveformWindowControls()) {
        SCOPED_TRACE(control.name);
        if (control.role != WaveformWindowRole::Scale) {  // over the plot, at the top of its band
            ExpectLaidOut(w, control);
        }
    }
    EXPECT_FALSE(w->findChild<QWidget*>("Picture2")->isVisible());
    EXPECT_FALSE(Child<QRadioButton>(w, "Option1")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(w, "Option3")->isChecked());
    EXPECT_EQ(Child<QRadioButton>(w, "Option1")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(Child<QLabel>(w, "Label2")->palette().color(QPalette::Window), QColor(255, 255, 255));
    // The plot's background and its zero lines.
    const QImage& image = w->plotArea()->image();
    const PlotGeometry g = w->plotArea()->plotGeometry();
    EXPECT_EQ(image.size(), QSize(g.width, g.height));
    EXPECT_EQ(QColor(image.pixel(g.width / 2 + 3, ToDevice(g, 0, 60).y)), QColor(255, 255, 192));
    // The last column at height 80 is red: the zero line of Vi reaches the right edge.
    EXPECT_EQ(QColor(image.pixel(g.width - 1, ToDevice(g, 100, 80).y)), QColor(255, 0, 0));
    // Selecting one radio button clears the other.
    Child<QRadioButton>(w, "Option1")->setChecked(true);
    Child<QRadioButton>(w, "Option3")->setChecked(true);
    EXPECT_FALSE(Child<QRadioButton>(w, "Option1")->isChecked());
}

TEST_F(VerificationRunTest, ASecondRunDrawsOnAClearedArea) {
    RunExample({{"Text14", "3"}});
    // QImage shares its pixels until one side is written to, so this copy keeps the first picture
    // when the second run draws on the plot's own image.
    const QImage first = form2()->plotArea()->image();
    type("Text14", "7");
    click("Command2");
    const QImage second = form2()->plotArea()->image();
    EXPECT_NE(first, second);
    // The same run in a new window gives the same picture: nothing of the first plot remains.
    form2()->close();
    QApplication::processEvents();
    click("Command2");
    EXPECT_EQ(form2()->plotArea()->image(), second);
}

TEST_F(VerificationRunTest, ClosingDestroysTheWindowAndTheNextRunCreatesItAgain) {
    RunExample();
    // The QPointer becomes null when the object is destroyed, which a plain pointer could not
    // show.
    QPointer<WaveformWindow> old = form2();
    Child<QRadioButton>(old, "Option3")->setChecked(true);
    old->close();
    // Deferred deletion waits for an event loop that the test doesn't return to, so the event is
    // delivered by hand. Without this the window would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(form2(), nullptr);
    click("Command2");
    ASSERT_NE(form2(), nullptr);
    // The selection made in the old window must not carry over to the new one.
    EXPECT_FALSE(Child<QRadioButton>(form2(), "Option3")->isChecked());
    EXPECT_EQ(valueBox("Label2"), "1,000E+01");
}

TEST_F(VerificationRunTest, PlotGeometry) {
    SimulatedRun run = testing::Circuit(10, 0.5, 10e3, 1e3, 1e-9, 0, 1000, 1000, 10);
    ASSERT_EQ(SimulatePeriods(run).status, SimulationStatus::Completed);

    Recorder axes;
    DrawTicksAndZeroLines(axes);
    // 20 ticks on the left side, 5 along the bottom and the 2 zero lines, in that order; the
    // indices below rely on it.
    ASSERT_EQ(axes.lines.size(), 27u);
    for (int k = 0; k < 20; ++k) {
        const auto& l = axes.lines[static_cast<std::size_t>(k)];
        EXPECT_EQ(l.y1, static_cast<float>(100 - 5 * k));
        EXPECT_EQ(l.x1, 0.0f);
        EXPECT_EQ(l.x2, 0.2f);
        EXPECT_EQ(l.ink, Ink::Default);
    }
    for (int k = 0; k < 5; ++k) {
        const auto& l = axes.lines[static_cast<std::size_t>(20 + k)];
        EXPECT_EQ(l.x1, static_cast<float>(25 * k));
        EXPECT_EQ(l.y2, 0.5f);
    }
    EXPECT_EQ(axes.lines[25].ink, Ink::Vi);
    EXPECT_EQ(axes.lines[25].y1, 80.0f);
    EXPECT_EQ(axes.lines[26].ink, Ink::Vo);
    EXPECT_EQ(axes.lines[26].y2, 40.0f);

    Recorder traces;
    // With this mode each segment arrives as a line() call, which the count and the indices below
    // need.
    EXPECT_EQ(DrawTraces(traces, run, TraceMode::EverySegment).status, TraceStatus::Completed);
    // N = 1000 samples make 999 segments in a period, since no segment joins two periods. With 10
    // periods and two traces that is 19980 lines, Vi and Vo taking turns: even indices are Vi, odd
    // ones Vo.
    ASSERT_EQ(traces.lines.size(), 2u * 10 * 999);
    // Sample i lies at i steps from the left edge, counted from 1. A step is 100 / 10000 = 0.01,
    // so the first segment starts at 0.01 and the last sample falls exactly on 100.
    EXPECT_EQ(traces.lines.front().x1, static_cast<float>(100.0 / (10 * 1000)));
    EXPECT_EQ(traces.lines.back().x2, 100.0f);
    EXPECT_EQ(traces.lines[0].ink, Ink::Vi);
    EXPECT_EQ(traces.lines[1].ink, Ink::Vo);
    for (std::size_t k = 2; k < traces.lines.size(); k += 2) {
        // Within a displayed period each segment starts where the one before ended; between
        // periods one sample step stays open.
        const bool periodStart = (k / 2) % 999 == 0;
        // k / 2 is the segment's number within the Vi trace. Segment 999 opens the second period
        // at 10.01, while segment 998 ended at 10.00: that is the gap of one step.
        if (periodStart) {
            EXPECT_GT(traces.lines[k].x1, traces.lines[k - 2].x2);
        } else {
            ASSERT_EQ(traces.lines[k].x1, traces.lines[k - 2].x2);
        }
    }
    // +MaxVi at 98, zero on the zero line, -MaxVo at 4.
    EXPECT_EQ(traces.lines[2].y1, 98.0f);
    // Segment 600 of Vi starts at sample 601, past the half of the period in which the pulse is
    // high (D = 0.5), so it lies on the zero line.
    EXPECT_EQ(traces.lines[600 * 2].y1, 80.0f);
    EXPECT_EQ(static_cast<float>(TraceY(BandOf(Trace::Vo), -run.MaxVo, run.MaxVo)), 4.0f);

    // No periods to display is a completed drawing without lines, not an error.
    run.NP = 0;
    Recorder none;
    EXPECT_EQ(DrawTraces(none, run).status, TraceStatus::Completed);
    EXPECT_TRUE(none.lines.empty());
    run.NP = 10;
    // One sample per period gives N - 1 = 0 segments. NP is back at 10, so the empty result comes
    // from N alone, and the simulation is repeated because the arrays must match the new N.
    run.N = 1;
    ASSERT_EQ(SimulatePeriods(run).status, SimulationStatus::Completed);
    EXPECT_EQ(DrawTraces(none, run).status, TraceStatus::Completed);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_EQ(none.columns, 0);
}

TEST_F(VerificationRunTest, NoPeriodsDisplayedStillWritesTheValueBoxes) {
    RunExample({{"Text14", "0"}});
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(valueBox("Label2"), "1,000E+01");
}

TEST_F(VerificationRunTest, CursorReadout) {
    RunExample();
    WaveformWindow* w = form2();
    PlotArea* plot = w->plotArea();
    w->plotArea()->cursorMoved(25, 90);
    EXPECT_TRUE(Child<QRadioButton>(w, "Option1")->isChecked());
    EXPECT_EQ(plot->toolTip(), "t= 250,00usec ; Vi(t) = 5,56E+00V");
    w->plotArea()->cursorMoved(0, 80);
    EXPECT_EQ(plot->toolTip(), "t= 0,00usec ; Vi(t) = 0,00E+00V");
    w->plotArea()->cursorMoved(100, 79.9f);
    EXPECT_TRUE(Child<QRadioButton>(w, "Option3")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(w, "Option1")->isChecked());
    EXPECT_EQ(plot->toolTip(), "t= 1000,00usec ; Vo(t) = 1,11E+01V");
    w->plotArea()->cursorMoved(50, 0.1f);
    EXPECT_TRUE(Child<QRadioButton>(w, "Option3")->isChecked());
    Child<QRadioButton>(w, "Option1")->setChecked(true);
    w->plotArea()->cursorMoved(50, 0.05f);  // the bottom strip keeps the selection and reads its trace
    EXPECT_TRUE(Child<QRadioButton>(w, "Option1")->isChecked());
    EXPECT_EQ(plot->toolTip(), "t= 500,00usec ; Vi(t) = -4,44E+01V");

    // A design at 20 kHz after the plot at 10 kHz changes nothing of the plot's times: they are
    // the run's own.
    type("Text3", "20");
    click("Command1");
    w->plotArea()->cursorMoved(25, 90);
    EXPECT_EQ(plot->toolTip(), "t= 250,00usec ; Vi(t) = 5,56E+00V");
}

// The read-out also shows while the waveform window is not the active one, and a screen reader
// gets it as the plot's description.
TEST_F(VerificationRunTest, ReadoutForInactiveWindowsAndScreenReaders) {
    RunExample();
    WaveformWindow* w = form2();
    EXPECT_TRUE(w->testAttribute(Qt::WA_AlwaysShowToolTips));
    PlotArea* plot = w->plotArea();
    w->plotArea()->cursorMoved(25, 90);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(plot);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Forme d'onda Vi(t) e Vo(t)");
    EXPECT_EQ(accessible->text(QAccessible::Description), "t= 250,00usec ; Vi(t) = 5,56E+00V");
    w->plotArea()->cursorMoved(50, 50);
    EXPECT_EQ(accessible->text(QAccessible::Description), plot->toolTip());
    EXPECT_TRUE(plot->toolTip().startsWith("t= 500,00usec ; Vo(t) = "));
}

TEST_F(VerificationRunTest, ASecondRunBringsUpTheOpenWindowWhereItIsAndLeavesTheFocus) {
    RunExample();
    WaveformWindow* w = form2();
    // The place and size differ from those the window opens with, so a second run that laid it out
    // again would be noticed.
    w->move(40, 30);
    w->resize(900, 500);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    click("Command2");
    EXPECT_EQ(form2(), w);
    // A change of the active window reaches the program later, through the window system. Checked
    // at once, the focus would look untouched even if the run had asked for the waveform window to
    // be activated.
    QTest::qWait(100);
    EXPECT_EQ(QApplication::activeWindow(), window.get());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->window(), window.get());
    EXPECT_EQ(w->pos(), QPoint(40, 30));
    EXPECT_EQ(w->size(), QSize(900, 500));
}

TEST_F(VerificationRunTest, ReadoutFollowsTheMouse) {
    RunExample();
    WaveformWindow* w = form2();
    PlotArea* plot = w->plotArea();
    // The bottom strip alone shows nothing.
    QTest::mouseMove(plot, QPoint(300, plot->height() - 3));
    EXPECT_TRUE(plot->toolTip().isEmpty());
    // The strip reads the trace selected before. In a new window neither button is selected, so
    // there is nothing to read.
    EXPECT_FALSE(Child<QRadioButton>(w, "Option1")->isChecked());
    // One pixel past a quarter of the width and 40 pixels from the top, within the band of Vi. The
    // exact time depends on the plot's width in pixels, so only the first digit of about 250 µs is
    // compared.
    QTest::mouseMove(plot, QPoint(plot->width() / 4 + 1, 40));
    EXPECT_TRUE(Child<QRadioButton>(w, "Option1")->isChecked());
    EXPECT_TRUE(plot->toolTip().startsWith("t= 2"));
    EXPECT_TRUE(plot->toolTip().contains("; Vi(t) = "));
}

TEST_F(VerificationRunTest, AShownTooltipFollowsTheCursor) {
    RunExample();
    WaveformWindow* w = form2();
    w->show();
    PlotArea* plot = w->plotArea();
    QToolTip::showText(plot->mapToGlobal(QPoint(100, 40)), QStringLiteral("x"), plot);
    if (!QToolTip::isVisible()) {
        GTEST_SKIP() << "this platform shows no tooltips";
    }
    w->plotArea()->cursorMoved(25, 90);
    EXPECT_EQ(QToolTip::text(), "t= 250,00usec ; Vi(t) = 5,56E+00V");
    w->plotArea()->cursorMoved(50, 90);
    EXPECT_EQ(QToolTip::text(), "t= 500,00usec ; Vi(t) = 5,56E+00V");
    QToolTip::hideText();
}

TEST_F(VerificationRunTest, HugeCountsRunInBoundedTimeAndMemory) {
    // The largest NP: the traces are drawn column by column.
    RunExample({{"Text14", "2147483647"}});
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(valueBox("Label2"), "1,000E+01");
    EXPECT_EQ(state.NP, 2147483647);
    // Counts beyond 32 bits are refused before the window is touched.
    messages.clear();
    // The window of the first run is removed first, so the null form2() below proves that the
    // refused count opened none.
    form2()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    type("Text15", "1e12");
    click("Command2");
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(form2(), nullptr);
    // The largest NI: the example settles after a few periods and completes.
    messages.clear();
    // 2147483647 is the largest 32-bit signed value, so it is accepted as a count, unlike 1e12
    // above.
    type("Text15", "2147483647");
    click("Command2");
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(valueBox("Label2"), "1,000E+01");
    // A slow circuit with the largest NI would run up to the step limit: it is refused before
    // its first step. The run shown until then was held beside it, and is let go now: its
    // arrays are kept for the next run.
    ASSERT_NE(form2()->run(), nullptr);
    // Kept for its address only and never read through: finding the same address among the spare
    // arrays shows that the memory was handed over, not allocated again.
    const double* shownArrays = form2()->run()->Vi.data();
    type("Text10", "1e7");
    click("Command2");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("La simulazione non è partita: N x NI = 2147483647000 passi"));
    EXPECT_EQ(form2()->run(), nullptr);
    EXPECT_EQ(window->verification().spareArrays(), shownArrays);
}

// A run of the example with a slow capacitor: 1e9 steps, several seconds, unless it is
// stopped. The click returns at once.
class RunInProgressTest : public VerificationRunTest {
  protected:
    // N = 1000 samples times 1000000 periods make the 1e9 steps. The large capacitance is needed
    // as well: with the example's own value the voltages settle after a few periods and the run
    // ends early.
    void StartLongRun() {
        click("Command3");
        click("Command1");
        type("Text10", "1e7");
        type("Text15", "1000000");
        // Goes through QTest instead of the fixture's click(), after which the other tests find
        // the run already finished.
        QTest::mouseClick(button("Command2"), Qt::LeftButton);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(window->verification().inProgress());
    }
    QPushButton* button(const char* name) const { return Child<QPushButton>(window.get(), name); }
    bool Finish() { return testing::FinishRun(window->verification()); }
    // The plot's middle column holds just the zero lines: tick marks and zero lines only.
    int ColouredInTheMiddle() const {
        const QImage& image = form2()->plotArea()->image();
        const PlotGeometry g = form2()->plotArea()->plotGeometry();
        int coloured = 0;
        for (int y = 0; y < g.height; ++y) {
            // Five pixels right of the middle, clear of the tick mark at x = 50. The callers
            // accept up to 3 coloured pixels, for the two zero lines and one more.
            coloured += QColor(image.pixel(g.width / 2 + 5, y)) != QColor(255, 255, 192) ? 1 : 0;
        }
        return coloured;
    }
};

TEST_F(RunInProgressTest, FieldsStayEditableWhileTheButtonsWait) {
    StartLongRun();
    for (const char* name : {"Command1", "Command2", "Command3"}) {
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    }
    // What the user types during the run stays; the run has already read its fields.
    type("Text14", "999");
    QTest::mouseClick(button("Command2"), Qt::LeftButton);  // disabled: nothing happens
    EXPECT_EQ(text("Text14"), "999");
    // The waveform window shows its axes and blank value boxes, and the read-out nothing.
    ASSERT_NE(form2(), nullptr);
    EXPECT_TRUE(form2()->isVisible());
    EXPECT_TRUE(valueBox("Label2").isEmpty());
    form2()->plotArea()->cursorMoved(25, 90);
    EXPECT_TRUE(form2()->plotArea()->toolTip().isEmpty());
    EXPECT_EQ(window->verification().spareArrays(), nullptr);  // the arrays are the worker's

    window->verification().cancel();
    ASSERT_TRUE(Finish());
    EXPECT_TRUE(messages.isEmpty());  // the user asked for it
    EXPECT_EQ(text("Text14"), "999");
    EXPECT_TRUE(valueBox("Label2").isEmpty());
    EXPECT_TRUE(valueBox("Label3").isEmpty());
    EXPECT_LE(ColouredInTheMiddle(), 3);
    for (const char* name : {"Command1", "Command2", "Command3"}) {
        EXPECT_TRUE(button(name)->isEnabled()) << name;
    }
    // The arrays are back, kept for the next run, which works on them.
    const double* arrays = window->verification().spareArrays();
    EXPECT_NE(arrays, nullptr);
    type("Text10", "2.171E-01");
    type("Text15", "1000");
    type("Text14", "10");
    click("Command2");
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(valueBox("Label2"), "1,000E+01");
    EXPECT_EQ(valueBox("Label3"), "-1,000E+01");
    ASSERT_NE(form2()->run(), nullptr);
    EXPECT_EQ(form2()->run()->Vi.data(), arrays);
}

// A cancelled run leaves the run before it as it was: plot, value boxes, measurements and zoom;
// where the memory holds only one of the two, the run shown is let go when the new one starts.
TEST_F(RunInProgressTest, ACancelledRunShowsTheRunBeforeItAsItWas) {
    for (const bool room : {true, false}) {
        SCOPED_TRACE(room ? "room for both" : "room for one");
        messages.clear();
        state = CircuitState();
        window = std::make_unique<MainWindow>(state);
        window->verification().setMaxArrayBytes(room ? 0 : 3 * 1002 * 8 * 3 / 2);
        RunExample();
        ASSERT_NE(form2(), nullptr);
        form2()->setView({12, 17});
        const RunRecord before = form2()->run();
        const QImage plot = form2()->plotArea()->image();
        const QString fall = form2()->measurements()->fallTimeLabel()->text();
        ASSERT_FALSE(fall.isEmpty());
        type("Text10", "1e7");
        type("Text15", "1000000");
        QTest::mouseClick(button("Command2"), Qt::LeftButton);
        ASSERT_TRUE(window->verification().inProgress());
        EXPECT_TRUE(valueBox("Label2").isEmpty());  // the plot of the new run, being computed
        window->verification().cancel();
        ASSERT_TRUE(Finish());
        EXPECT_TRUE(messages.isEmpty());
        if (room) {
            EXPECT_EQ(form2()->run(), before);
            EXPECT_EQ(form2()->plotArea()->image(), plot);
            EXPECT_EQ(valueBox("Label2"), "1,000E+01");
            EXPECT_EQ(form2()->measurements()->fallTimeLabel()->text(), fall);
            EXPECT_EQ(form2()->view().from, 12);
            EXPECT_EQ(form2()->view().to, 17);
            EXPECT_FALSE(form2()->plotView()->timeRangeLabel()->text().isEmpty());
            EXPECT_TRUE(form2()->actions()->save()->isEnabled());
        } else {
            EXPECT_EQ(form2()->run(), nullptr);
            EXPECT_TRUE(valueBox("Label2").isEmpty());
            EXPECT_TRUE(form2()->view().whole());
            // The plot is empty, and says why.
            EXPECT_TRUE(form2()->measurements()->samplingWarningLabel()->text().startsWith(
                "Calcolo annullato. La corsa mostrata prima è stata lasciata"));
        }
        form2()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Large arrays: the run shown is let go when the next run starts, which writes into its arrays
// instead of a second set; a cancel then says so, and the next run finds the arrays again.
TEST_F(RunInProgressTest, ALargeRunGivesTheRunShownsArraysToTheNext) {
    click("Command3");
    click("Command1");
    type("Text13", "1000000");
    type("Text15", "1");
    click("Command2");
    ASSERT_NE(form2()->run(), nullptr);
    const double* arrays = form2()->run()->Vi.data();
    type("Text10", "1e7");
    type("Text15", "1000");
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    ASSERT_TRUE(window->verification().inProgress());
    EXPECT_EQ(form2()->run(), nullptr);
    window->verification().cancel();
    ASSERT_TRUE(Finish());
    EXPECT_EQ(form2()->run(), nullptr);
    EXPECT_TRUE(form2()->measurements()->samplingWarningLabel()->text().startsWith("Calcolo annullato."));
    EXPECT_EQ(window->verification().spareArrays(), arrays);
    type("Text10", "2.171E-01");
    type("Text15", "1");
    click("Command2");
    ASSERT_NE(form2()->run(), nullptr);
    EXPECT_EQ(form2()->run()->Vi.data(), arrays);
    EXPECT_TRUE(form2()->measurements()->samplingWarningLabel()->text().isEmpty());
}

TEST_F(RunInProgressTest, TheProgressWindowShowsAndEscStopsTheRun) {
    StartLongRun();
    VerificationRun& run = window->verification();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return run.progressWindow() != nullptr && run.progressWindow()->isVisible(); }, 10000));
    RunProgressWindow* progress = run.progressWindow();
    EXPECT_EQ(progress->parentWidget(), window.get());
    EXPECT_TRUE(progress->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_FALSE(progress->isModal());
    EXPECT_EQ(progress->cancelButton()->text(), "&Annulla");
    EXPECT_TRUE(progress->statusLabel()->text().startsWith("Simulazione in corso"));
    // The share of the periods done grows; the time left is estimated.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !progress->statusLabel()->text().contains("periodo 0 di"); }, 20000));
    EXPECT_TRUE(progress->statusLabel()->text().contains(" di 1000000 ("));
    EXPECT_TRUE(progress->timeLeftLabel()->text().startsWith("Tempo rimanente: "));

    QTest::keyClick(progress, Qt::Key_Escape);
    EXPECT_FALSE(progress->isVisible());
    ASSERT_TRUE(Finish());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(valueBox("Label2").isEmpty());
    EXPECT_LE(ColouredInTheMiddle(), 3);
}

TEST_F(RunInProgressTest, AnnullaAndClosingTheProgressWindowStopTheRun) {
    for (const bool closeIt : {false, true}) {
        SCOPED_TRACE(closeIt ? "closed" : "Annulla");
        StartLongRun();
        VerificationRun& run = window->verification();
        // Takes effect on the run already started. The second pass uses the same main window, so
        // it also shows that a new run can start after a stopped one.
        run.setProgressDelay(0);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return run.progressWindow() != nullptr && run.progressWindow()->isVisible(); }, 10000));
        if (closeIt) {
            // The window's own close button counts as a cancel: the run ends without a message and
            // the buttons come back.
            run.progressWindow()->close();
        } else {
            QTest::mouseClick(run.progressWindow()->cancelButton(), Qt::LeftButton);
        }
        ASSERT_TRUE(Finish());
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_TRUE(button("Command2")->isEnabled());
    }
}

// A disabled "Grafici" would pass the focus on to N with its text selected: the circuit picture
// keeps it during the run, and the button has it back afterwards.
TEST_F(RunInProgressTest, TheFocusWaitsOnTheCircuitPicture) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    StartLongRun();
    // The main window's focus, whether or not it is the active window.
    EXPECT_EQ(window->focusWidget(), Child<QLabel>(window.get(), "Picture1"));
    window->verification().cancel();
    ASSERT_TRUE(Finish());
    EXPECT_EQ(window->focusWidget(), button("Command2"));
}

// The progress window does not take the keyboard from a field; Esc in either window is
// "Annulla" during a run, and nothing otherwise.
TEST_F(RunInProgressTest, EscInEitherWindowStopsTheRun) {
    window->show();
    for (const bool inWaveformWindow : {false, true}) {
        SCOPED_TRACE(inWaveformWindow ? "waveform window" : "main window");
        StartLongRun();
        // The cast gives both branches one pointer type; the two window classes have none in
        // common that the conditional operator would find.
        QWidget* target = inWaveformWindow ? static_cast<QWidget*>(form2()) : window.get();
        target->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(target));
        QTest::keyClick(target, Qt::Key_Escape);
        ASSERT_TRUE(Finish());
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_TRUE(valueBox("Label2").isEmpty());
    }
    type("Text10", "2.171E-01");
    type("Text15", "1000");
    click("Command2");  // a run that completes
    EXPECT_EQ(valueBox("Label2"), "1,000E+01");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // With no run in progress the key must do nothing, above all not close the main window.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(RunInProgressTest, ClosingTheWaveformWindowStopsTheRun) {
    StartLongRun();
    QPointer<WaveformWindow> waveforms = form2();
    waveforms->close();
    // form2() is null as soon as the window is closed, although the object lives until its
    // deferred deletion. The run has to end in between without a window to draw in.
    EXPECT_EQ(form2(), nullptr);
    ASSERT_TRUE(Finish());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(waveforms.isNull());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(button("Command2")->isEnabled());
}

TEST_F(RunInProgressTest, ClosingTheMainWindowStopsTheRunAndLeavesTheWaveformWindow) {
    window->show();
    StartLongRun();
    // Closing only hides the main window; the fixture still owns it, so the run can be waited for.
    // The waveform window has no parent and stays open.
    window->close();
    ASSERT_TRUE(Finish());
    EXPECT_FALSE(window->isVisible());
    ASSERT_NE(form2(), nullptr);
    EXPECT_TRUE(form2()->isVisible());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(valueBox("Label2").isEmpty());
}

// Has no expectation of its own: it passes when the destruction returns, without a hang or a
// crash.
TEST_F(RunInProgressTest, DestroyingTheWindowDuringARunWaitsForTheWorker) {
    StartLongRun();
    // The worker is stopped and joined before the record it fills goes: the sanitizers' runs
    // would see it write into freed memory otherwise.
    window.reset();
}

// A stop after a completed run leaves no figure of the earlier run beside the cleared plot.
TEST_F(VerificationRunTest, AStopBlanksTheValueBoxes) {
    RunExample();
    ASSERT_EQ(valueBox("Label2"), "1,000E+01");
    // The duty cycle is a percentage: 0.1 % of N = 1000 samples is N x D = 1, too few for a pulse,
    // so the run ends with waveforms of zeros.
    type("Text8", "0.1");
    click("Command2");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(valueBox("Label2").isEmpty());
    EXPECT_TRUE(valueBox("Label3").isEmpty());
}

TEST_F(VerificationRunTest, ARefusedFrequencyLeavesTheReadoutOnTheRunsTimes) {
    RunExample();
    type("Text12", "0");
    click("Command2");  // f = 0 is stored, then rejected
    EXPECT_EQ(state.f, 0);
    form2()->plotArea()->cursorMoved(25, 90);
    EXPECT_EQ(form2()->plotArea()->toolTip(), "t= 250,00usec ; Vi(t) = 5,56E+00V");
}

TEST_F(VerificationRunTest, StopsAreReportedAndLeaveTheAxes) {
    const struct {
        const char* name;
        std::initializer_list<std::pair<const char*, QString>> changes;
        QString message;
    } cases[] = {
        {"unstable step",
         {{"Text13", "10"}, {"Text9", "10"}, {"Text10", "0.2"}},
         "La simulazione si è fermata: al periodo 64 le tensioni sono cresciute oltre ogni limite, perché il "
         "passo di calcolo è troppo lungo rispetto alla costante di tempo: Dt / ((Rs + R) x C) = 5,00E+00, e "
         "deve essere minore di 2. Aumenta il numero dei campioni N."},
        {"all-zero waveforms",
         {{"Text8", "0.1"}},
         "Le forme d'onda simulate sono tutte nulle (Max Vi o Max Vo vale 0): non c'è niente da disegnare. "
         "Nella parte alta dell'impulso ci sono troppo pochi campioni (N x D deve valere più di 1,5): "
         "aumenta "
         "il numero dei campioni N o il duty cycle D."},
        {"all-zero waveforms, E below the smallest double's reach",
         {{"Text7", "1e-320"}},
         "Le forme d'onda simulate sono tutte nulle (Max Vi o Max Vo vale 0): non c'è niente da disegnare. "
         "Le tensioni simulate sono più piccole del più piccolo numero rappresentabile. Scrivi un valore di "
         "E "
         "più grande."},
        {"arrays beyond memory",
         {{"Text13", "2147483646"}},
         "La simulazione si è fermata: con N = 2147483646 campioni per periodo servirebbero 51540 MB di "
         "memoria, ma ne sono disponibili soltanto 1000 MB. Scrivi un N più piccolo (al massimo 39062498)."},
        {"arrays just beyond memory",
         {{"Text13", "41666665"}},  // 1 000 000 008 bytes
         "La simulazione si è fermata: con N = 41666665 campioni per periodo servirebbero 1001 MB di "
         "memoria, ma ne sono disponibili soltanto 1000 MB. Scrivi un N più piccolo (al massimo 39062498)."},
        {"too many steps for a slow circuit: refused at once",
         {{"Text13", "100000"}, {"Text15", "100000"}, {"Text9", "1e6"}},
         "La simulazione non è partita: N x NI = 10000000000 passi di calcolo richiederebbero troppo tempo "
         "(al massimo 3000000 passi), e con Dt / ((Rs + R) x C) = 4,61E-09 le tensioni si assestano soltanto "
         "dopo più di 6513000054 passi. Scrivi un NI al massimo di 30, o riduci il numero dei campioni N."},
        {"too many steps for a circuit that never settles",  // Dt / ((Rs + R) x C) just above 2
         {{"Text13", "10"}, {"Text15", "1000000"}, {"Text9", "1"}, {"Text10", "4.99999975"}},
         "La simulazione si è fermata: dopo 300000 periodi, perché N x NI = 10000000 passi di calcolo "
         "richiederebbero troppo tempo (al massimo 3000000 passi). Riduci il numero dei campioni N o quello "
         "delle iterazioni NI."},
        {"huge amplitude",
         {{"Text7", "1e307"}},
         "Il disegno si è fermato: le tensioni simulate sono troppo grandi per essere disegnate. Scrivi un "
         "valore di E più piccolo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        state = CircuitState();
        window = std::make_unique<MainWindow>(state);
        window->verification().setMaxSteps(3'000'000);
        window->verification().setMaxArrayBytes(1'000'000'000);
        RunExample(c.changes);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], c.message);
        ASSERT_NE(form2(), nullptr);
        EXPECT_TRUE(Child<QLabel>(form2(), "Label2")->text().isEmpty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Tick marks and zero lines only: the plot's middle column holds just the zero lines.
        const QImage& image = form2()->plotArea()->image();
        const PlotGeometry g = form2()->plotArea()->plotGeometry();
        int coloured = 0;
        for (int y = 0; y < g.height; ++y) {
            coloured += QColor(image.pixel(g.width / 2 + 5, y)) != QColor(255, 255, 192) ? 1 : 0;
        }
        EXPECT_LE(coloured, 3);
        // No run is shown: no read-out over the empty plot, and nothing to save.
        EXPECT_EQ(form2()->run(), nullptr);
        for (const float y : {90.0f, 50.0f}) {
            form2()->plotArea()->cursorMoved(50, y);
            EXPECT_TRUE(form2()->plotArea()->toolTip().isEmpty());
        }
        EXPECT_FALSE(form2()->actions()->exportData()->isEnabled());
        form2()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace vantelio
