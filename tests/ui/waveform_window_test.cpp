// The waveform window as an instrument: the measurements of the last period against the
// design's target, the threshold field, and the zoom of the time axis with its read-out.

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QWheelEvent>

#include <QSignalSpy>
#include "core/text/number_text.h"
#include "plot/plot_mapping.h"
#include "ui/waveform/exact_figures.h"
#include "ui/waveform/measurement_panel.h"
#include "ui/waveform/plot_area.h"
#include "ui/waveform/plot_view.h"
#include "ui/waveform/read_out_panel.h"
#include "ui/waveform/waveform_actions.h"
#include "ui/waveform/waveform_window.h"

#include "accessibility_walk.h"
#include "plot/sample_cursors.h"
#include "waveform_fixture.h"

namespace vantelio {
namespace {

using testing::WaveformWindowTest;

TEST_F(WaveformWindowTest, TheExampleMeetsItsTarget) {
    RunExample();
    EXPECT_EQ(form2()->measurements()->thresholdField()->text(), "10");
    EXPECT_EQ(fall(), "4,98 usec = 9,97 % di ton");
    EXPECT_EQ(form2()->measurements()->fallTargetLabel()->text(), "obiettivo: 10,00 % di ton");
    EXPECT_EQ(form2()->measurements()->fallVerdictLabel()->text(), "obiettivo rispettato");
    EXPECT_EQ(rise(), "4,98 usec = 9,97 % di toff");
    // Screen readers get the names and, as descriptions, the values.
    EXPECT_EQ(form2()->measurements()->thresholdField()->accessibleName(), "Soglia [% di E]");
    EXPECT_EQ(form2()->measurements()->fallTimeLabel()->accessibleName(), "Tempo di discesa");
    EXPECT_EQ(form2()->measurements()->riseTimeLabel()->accessibleName(), "Tempo di risalita");
    EXPECT_EQ(
        form2()->measurements()->fallTimeLabel()->accessibleDescription(),
        "4,98 usec = 9,97 % di ton ; obiettivo: 10,00 % di ton ; obiettivo rispettato entro un passo di "
        "campionamento: \u00b10,20 % di ton");
    EXPECT_EQ(form2()->measurements()->riseTimeLabel()->accessibleDescription(), rise());
}

TEST_F(WaveformWindowTest, ANewThresholdMeasuresAgainWithoutARun) {
    RunExample();
    form2()->exactFigures()->exactCurveBox()->setChecked(false);  // its level lines follow the threshold
    const QImage plotBefore = plot()->image();
    QLineEdit* threshold = form2()->measurements()->thresholdField();
    threshold->selectAll();
    QTest::keyClicks(threshold, "50");
    // Nothing is measured before the text is complete, and no result of another level shows.
    EXPECT_EQ(fall(), "");
    EXPECT_EQ(rise(), "");
    QTest::keyClick(threshold, Qt::Key_Return);
    // 5 V = 10 V x 0.953938^(j - 1) at j = 15.70, Dt = 0.1 us.
    EXPECT_EQ(fall(), "1,57 usec = 3,14 % di ton");
    EXPECT_EQ(plot()->image(), plotBefore);
    EXPECT_TRUE(messages.isEmpty());
    // A level out of range is named when the editing ends, and the last good one stays.
    threshold->selectAll();
    QTest::keyClicks(threshold, "150");
    QTest::keyClick(threshold, Qt::Key_Return);
    EXPECT_EQ(messages,
              QStringList{"La soglia delle misure deve essere maggiore di 0 e minore di 100 (in % di E)."});
    EXPECT_EQ(threshold->text(), "50");
    EXPECT_EQ(fall(), "1,57 usec = 3,14 % di ton");
    // The next design's level comes in with the next run; a level typed since a design stays.
    messages.clear();
    click("Command2");
    EXPECT_EQ(threshold->text(), "50");
    type("Text5", "20");
    click("Command1");
    click("Command2");
    EXPECT_EQ(form2()->measurements()->thresholdField()->text(), "20");
    EXPECT_EQ(form2()->measurements()->fallTargetLabel()->text(), "obiettivo: 10,00 % di ton");
    EXPECT_EQ(form2()->measurements()->fallVerdictLabel()->text(), "obiettivo rispettato");
}

// The goal judges every run, whatever its circuit: here Rs = R, which doubles the time constant.
TEST_F(WaveformWindowTest, EveryCircuitIsJudgedAgainstTheGoalAndLevelsMayNotBeReached) {
    RunExample({{"Text11", "10"}});  // Rs = R: a 5 V jump
    EXPECT_EQ(form2()->measurements()->fallTargetLabel()->text(), "obiettivo: 10,00 % di ton");
    EXPECT_EQ(form2()->measurements()->fallVerdictLabel()->text(), "obiettivo non rispettato");
    EXPECT_TRUE(fall().endsWith("% di ton"));
    form2()->measurements()->thresholdField()->selectAll();
    QTest::keyClicks(form2()->measurements()->thresholdField(), "60");  // above the jump
    QTest::keyClick(form2()->measurements()->thresholdField(), Qt::Key_Return);
    EXPECT_EQ(fall(), "non raggiunto");
    EXPECT_EQ(rise(), "non raggiunto");
    // A run that stops shows no measurement.
    type("Text8", "0.1");
    click("Command2");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(fall().isEmpty());
    EXPECT_TRUE(rise().isEmpty());
}

// The student's road: the design, a real generator, the C the exact solution names for it, a part
// one can buy. Each run gets a verdict against the goal of the last "Calcola C".
TEST_F(WaveformWindowTest, TheGoalJudgesEveryRunOnTheRoadThroughTheWindow) {
    RunExample({{"Text11", "0.05"}});
    const QString verdict = form2()->measurements()->fallVerdictLabel()->text();
    EXPECT_TRUE(verdict == "obiettivo rispettato" || verdict == "obiettivo non rispettato")
        << verdict.toStdString();
    EXPECT_FALSE(form2()->measurements()->fallToleranceLabel()->text().isEmpty());
    ASSERT_TRUE(form2()->exactFigures()->useCapacitanceButton()->isVisible());
    QTest::mouseClick(form2()->exactFigures()->useCapacitanceButton(), Qt::LeftButton);
    click("Command2");
    EXPECT_EQ(form2()->measurements()->fallVerdictLabel()->text(), "obiettivo rispettato");
    type("Text10", "0.22");
    click("Command2");
    EXPECT_TRUE(form2()->measurements()->fallVerdictLabel()->text().startsWith("obiettivo "));
    EXPECT_TRUE(
        form2()->measurements()->fallToleranceLabel()->text().startsWith("entro un passo di campionamento"));
    // A measurement at another level says at which the goal was set.
    form2()->measurements()->thresholdField()->selectAll();
    QTest::keyClicks(form2()->measurements()->thresholdField(), "20");
    QTest::keyClick(form2()->measurements()->thresholdField(), Qt::Key_Return);
    EXPECT_EQ(form2()->measurements()->fallVerdictLabel()->text(), "obiettivo progettato al 10,00 % di E");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// Before any "Calcola C" the panel says how to set a goal; an edit of the share of ton or of the
// level marks it out of date until the next "Calcola C", in the window shown as it is.
TEST_F(WaveformWindowTest, TheGoalIsNamedMissingOrOutOfDate) {
    click("Command3");
    const std::pair<const char*, const char*> circuit[] = {
        {"Text7", "10"}, {"Text12", "10"}, {"Text8", "50"}, {"Text9", "10"}, {"Text10", "0.2171"}};
    for (const auto& [name, value] : circuit) {
        type(name, value);
    }
    click("Command2");
    EXPECT_EQ(form2()->measurements()->fallTargetLabel()->text(), "nessun obiettivo: premi \"Calcola C\"");
    EXPECT_TRUE(form2()->measurements()->fallVerdictLabel()->text().isEmpty());
    click("Command1");  // the goal judges the run shown at once
    EXPECT_EQ(form2()->measurements()->fallTargetLabel()->text(), "obiettivo: 10,00 % di ton");
    EXPECT_EQ(form2()->measurements()->fallVerdictLabel()->text(), "obiettivo rispettato");
    type("Text4", "5");
    EXPECT_EQ(form2()->measurements()->fallTargetLabel()->text(), "obiettivo non aggiornato: 10,00 % di ton");
    click("Command1");
    EXPECT_EQ(form2()->measurements()->fallTargetLabel()->text(), "obiettivo: 5,00 % di ton");
    EXPECT_EQ(form2()->measurements()->fallVerdictLabel()->text(), "obiettivo non rispettato");
    click("Command3");  // the example's share of ton again, but not yet designed for
    EXPECT_EQ(form2()->measurements()->fallTargetLabel()->text(), "obiettivo non aggiornato: 5,00 % di ton");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// The exact times are at the level the measurements show: none while a level is typed, the old
// one again after a refused level, the new one once it is taken.
TEST_F(WaveformWindowTest, TheExactTimesFollowTheLevelTheMeasurementsShow) {
    RunExample();
    QLineEdit* threshold = form2()->measurements()->thresholdField();
    threshold->selectAll();
    QTest::keyClicks(threshold, "15");
    EXPECT_TRUE(fall().isEmpty());
    EXPECT_TRUE(form2()->exactFigures()->figure(0)->text().isEmpty());
    EXPECT_TRUE(form2()->exactFigures()->figure(1)->text().isEmpty());
    QTest::keyClicks(threshold, "0");  // 150: refused
    QTest::keyClick(threshold, Qt::Key_Return);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(threshold->text(), "10");
    EXPECT_EQ(fall(), "4,98 usec = 9,97 % di ton");
    EXPECT_EQ(form2()->exactFigures()->figure(0)->accessibleDescription(), "5,00 usec = 10,00 % di ton");
    threshold->selectAll();
    QTest::keyClicks(threshold, "20");
    QTest::keyClick(threshold, Qt::Key_Return);
    EXPECT_FALSE(fall().isEmpty());
    EXPECT_NE(form2()->exactFigures()->figure(0)->accessibleDescription(), "5,00 usec = 10,00 % di ton");
    EXPECT_TRUE(form2()->exactFigures()->figure(0)->accessibleDescription().endsWith("% di ton"));
}

TEST_F(WaveformWindowTest, WheelDragAndDoubleClickZoomTheTimeAxis) {
    RunExample();
    const QImage whole = plot()->image();
    // A notch over the plot keeps the time under the cursor.
    const double x = ViewToPlotX(form2()->view(), 30);
    wheel(30, 1);
    EXPECT_NEAR(form2()->view().width(), 80, 1e-9);
    EXPECT_NEAR(ViewToPlotX(form2()->view(), plot()->toPlot(across(30)).x), x, 0.1);
    EXPECT_NE(plot()->image(), whole);
    wheel(30, -1);
    EXPECT_TRUE(form2()->view().whole());  // zooming out stops at the whole plot
    EXPECT_EQ(plot()->image(), whole);

    // A drag from 10 % to 20 % of the width shows that interval, and says which it is.
    drag(10, 20);
    EXPECT_NEAR(form2()->view().from, 10, 0.1);
    EXPECT_NEAR(form2()->view().to, 20, 0.1);
    EXPECT_TRUE(form2()->plotView()->timeRangeLabel()->text().startsWith("da 100,"));
    EXPECT_TRUE(form2()->plotView()->timeRangeLabel()->text().endsWith(" usec"));
    // The tooltip over the left edge reads the interval's start, the voltage as before.
    form2()->plotArea()->cursorMoved(0, 90);
    const std::string start =
        FormatNumber(TimeAtX(form2()->view().from, 10, 10e3), NumberPattern::Fixed2, ",");
    EXPECT_TRUE(start.starts_with("100,"));
    EXPECT_EQ(plot()->toolTip(), "t= " + QString::fromStdString(start) + "usec ; Vi(t) = 5,56E+00V");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(plot());
    EXPECT_TRUE(accessible->text(QAccessible::Description).contains("mostrato da 100,"));

    // A double-click gives back the unzoomed plot, pixel for pixel.
    QTest::mouseDClick(plot(), Qt::LeftButton, Qt::NoModifier, across(50));
    EXPECT_TRUE(form2()->view().whole());
    EXPECT_EQ(plot()->image(), whole);
    EXPECT_TRUE(form2()->plotView()->timeRangeLabel()->text().isEmpty());
}

// Over the plot a ring sits on the selected trace at the sample under the pointer, and the line
// under the plot gives that sample's t, Vi and Vo; off the plot the hint comes back, saying how
// to place the cursors.
TEST_F(WaveformWindowTest, TheReadOutReadsTheTraceUnderThePointer) {
    RunExample();
    QLabel* hint = form2()->readOut()->hintLabel();
    EXPECT_TRUE(hint->accessibleDescription().endsWith("clic: cursore A, Maiusc+clic: B"));
    // 120 usec: 20 usec into the second period, on the pulse's top.
    QTest::mouseMove(plot(), QPoint(across(12).x(), plot()->height() / 8));
    ASSERT_TRUE(plot()->pointerMark());
    const std::int64_t u = NearestSample(shown(), 12);
    const double vi = shown().Vi[static_cast<std::size_t>((u - 1) % shown().N + 1)];
    EXPECT_EQ(vi, 10);
    const QPointF onVi = plot()->toWidget(SampleX(shown(), u), TraceY(BandOf(Trace::Vi), vi, shown().MaxVi));
    EXPECT_NEAR(plot()->pointerMark()->x(), onVi.x(), 1e-9);
    EXPECT_NEAR(plot()->pointerMark()->y(), onVi.y(), 1e-9);
    EXPECT_TRUE(hint->text().startsWith("Sotto il puntatore: t = ")) << hint->text().toStdString();
    EXPECT_TRUE(hint->text().contains("Vi = 1,000E+01 V")) << hint->text().toStdString();
    EXPECT_TRUE(hint->text().endsWith(" ; clic: cursore A") || hint->text().endsWith("Maiusc+clic: B"))
        << "how to place the cursors, where the line has room: " << hint->text().toStdString();
    // In Vo's band the ring goes to Vo's trace.
    QTest::mouseMove(plot(), QPoint(across(12).x(), plot()->height() * 3 / 4));
    ASSERT_TRUE(plot()->pointerMark());
    const double vo = shown().Vo[static_cast<std::size_t>((u - 1) % shown().N + 1)];
    EXPECT_NEAR(plot()->pointerMark()->y(),
                plot()->toWidget(SampleX(shown(), u), TraceY(BandOf(Trace::Vo), vo, shown().MaxVo)).y(),
                1e-9);
    // Off the plot: no ring, the hint again.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(plot(), &leave);
    EXPECT_FALSE(plot()->pointerMark());
    EXPECT_TRUE(hint->text().startsWith("Sposta il cursore del mouse")) << hint->text().toStdString();
}

TEST_F(WaveformWindowTest, KeysZoomPanAndReset) {
    RunExample();
    const QImage whole = plot()->image();
    plot()->setFocus();
    QTest::keyClick(plot(), Qt::Key_Plus);
    EXPECT_NEAR(form2()->view().from, 25, 1e-9);
    EXPECT_NEAR(form2()->view().to, 75, 1e-9);
    QTest::keyClick(plot(), Qt::Key_Right);
    EXPECT_NEAR(form2()->view().from, 30, 1e-9);
    QTest::keyClick(plot(), Qt::Key_Left);
    QTest::keyClick(plot(), Qt::Key_Left);
    EXPECT_NEAR(form2()->view().from, 20, 1e-9);
    QTest::keyClick(plot(), Qt::Key_Home);
    EXPECT_TRUE(form2()->view().whole());
    // The deepest zoom shows 4 samples across the plot; Esc shows the whole plot again.
    for (int k = 0; k < 30; ++k) {
        QTest::keyClick(plot(), Qt::Key_Plus);
    }
    EXPECT_NEAR(form2()->view().width(), 4 * 100.0 / 10000, 1e-12);
    QTest::keyClick(plot(), Qt::Key_Minus);
    EXPECT_NEAR(form2()->view().width(), 8 * 100.0 / 10000, 1e-12);
    QTest::keyClick(plot(), Qt::Key_Escape);
    EXPECT_TRUE(form2()->view().whole());
    EXPECT_EQ(plot()->image(), whole);
    // A new run shows the whole plot.
    QTest::keyClick(plot(), Qt::Key_Plus);
    click("Command2");
    EXPECT_TRUE(form2()->view().whole());
    EXPECT_EQ(plot()->image(), whole);
}

}  // namespace
}  // namespace vantelio

namespace vantelio {
namespace {

using testing::WaveformWindowTest;

// The axis numbers: the times of the five tick marks under the plot, and each band's scale,
// with the accessible names a screen reader announces; zoomed, the interval's times.
TEST_F(WaveformWindowTest, TheAxesCarryTheirNumbers) {
    RunExample();
    QLabel* axis = form2()->plotView()->timeAxisLabel();
    EXPECT_EQ(axis->accessibleName(), "Asse dei tempi");
    EXPECT_EQ(axis->text(), "0 ; 250 ; 500 ; 750 ; 1000 usec");
    EXPECT_EQ(form2()->plotView()->scaleLabel(Trace::Vi)->accessibleName(), "Scala di Vi");
    EXPECT_EQ(form2()->plotView()->scaleLabel(Trace::Vi)->text(), "1,00E+01 V");
    EXPECT_EQ(form2()->plotView()->scaleLabel(Trace::Vo)->accessibleName(), "Scala di Vo");
    EXPECT_EQ(form2()->plotView()->scaleLabel(Trace::Vo)->text(), "1,00E+01 V");
    // Each scale at the left of its band, above the height its largest magnitude reaches.
    const QRect vi = form2()->plotView()->scaleLabel(Trace::Vi)->geometry();
    const QRect vo = form2()->plotView()->scaleLabel(Trace::Vo)->geometry();
    EXPECT_LT(vi.bottom(), vo.top());
    EXPECT_LT(vi.left(), 10);
    form2()->setView({10, 20});
    EXPECT_EQ(axis->text(), "100 ; 125 ; 150 ; 175 ; 200 usec");
    form2()->setView({});
    EXPECT_EQ(axis->text(), "0 ; 250 ; 500 ; 750 ; 1000 usec");
    // A run at Rs = R halves the output's scale.
    RunExample({{"Text11", "10"}});
    EXPECT_EQ(form2()->plotView()->scaleLabel(Trace::Vo)->text(), "5,00E+00 V");
    // No run, no numbers.
    type("Text8", "0.1");
    click("Command2");
    EXPECT_TRUE(axis->text().isEmpty());
    EXPECT_FALSE(form2()->plotView()->scaleLabel(Trace::Vi)->isVisible());
}

// The verdict on the design's target only at the level it was designed for, with its tolerance;
// a warning with the N that would do where the samples are too coarse to measure.
TEST_F(WaveformWindowTest, VerdictsAreHonest) {
    RunExample();
    EXPECT_EQ(form2()->measurements()->fallVerdictLabel()->text(), "obiettivo rispettato");
    EXPECT_EQ(form2()->measurements()->fallToleranceLabel()->text(),
              "entro un passo di campionamento: \u00b10,20 % di ton");
    EXPECT_TRUE(form2()->measurements()->samplingWarningLabel()->text().isEmpty());
    QLineEdit* threshold = form2()->measurements()->thresholdField();
    threshold->selectAll();
    QTest::keyClicks(threshold, "5");
    QTest::keyClick(threshold, Qt::Key_Return);
    EXPECT_EQ(form2()->measurements()->fallTargetLabel()->text(), "obiettivo: 10,00 % di ton");
    EXPECT_EQ(form2()->measurements()->fallVerdictLabel()->text(), "obiettivo progettato al 10,00 % di E");
    EXPECT_TRUE(form2()->measurements()->fallToleranceLabel()->text().isEmpty());
    EXPECT_FALSE(fall().isEmpty());
    // At N = 50 the step is near the time constant: the measurement is not to be trusted.
    threshold->selectAll();
    QTest::keyClicks(threshold, "10");
    QTest::keyClick(threshold, Qt::Key_Return);
    type("Text13", "50");
    click("Command2");
    EXPECT_EQ(
        form2()->measurements()->samplingWarningLabel()->text(),
        "Campioni troppo radi per misurare: Dt / tau = 0,92, al massimo 0,20. Per misure attendibili: N "
        "almeno 317.");
    EXPECT_EQ(form2()->measurements()->samplingWarningLabel()->accessibleName(), "Avviso sui campioni");
    type("Text13", "317");
    click("Command2");
    EXPECT_TRUE(form2()->measurements()->samplingWarningLabel()->text().isEmpty());
}

// The window grows and the plot with it; the controls right of the plot keep to the right edge
// and the hint line to the bottom; back at the designer's size, everything is where it was.
TEST_F(WaveformWindowTest, ThePlotFollowsTheWindowsSize) {
    RunExample();
    const QSize designed = form2()->size();
    const QRect maxVo = testing::OnForm(form2()->readOut()->maxVoBox());
    const QPoint hint = testing::Child<QLabel>(form2(), "Label1")->pos();
    const PlotGeometry before = plot()->plotGeometry();
    form2()->resize(designed + QSize(400, 200));
    QApplication::processEvents();
    EXPECT_EQ(plot()->plotGeometry().width, before.width + 400);
    EXPECT_EQ(plot()->plotGeometry().height, before.height + 200);
    EXPECT_EQ(testing::OnForm(form2()->readOut()->maxVoBox()), maxVo.translated(400, 0));
    EXPECT_EQ(testing::Child<QLabel>(form2(), "Label1")->pos(), hint + QPoint(0, 200));
    // The traces are drawn again at the new size, once the resize has come to rest.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QImage& image = plot()->image();
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, image.height() / 9) == qRgb(255, 0, 0)) {
                    return true;
                }
            }
            return false;
        },
        2000));
    EXPECT_EQ(form2()->plotView()->timeAxisLabel()->width(), plot()->width());
    form2()->resize(designed);
    QApplication::processEvents();
    EXPECT_EQ(testing::OnForm(form2()->readOut()->maxVoBox()), maxVo);
    EXPECT_EQ(plot()->plotGeometry().width, before.width);
    // No smaller than the smallest plot.
    EXPECT_GE(form2()->minimumSize().width() - (designed.width() - plot()->width()), kSmallestPlot.width());
}

// A resize draws the plot again before its first paint, never the picture of the old size; the
// resizes that follow within a frame are drawn once, at the frame's end.
TEST_F(WaveformWindowTest, AResizeRedrawsAtOnceAndABurstOnceAFrame) {
    RunExample();
    QApplication::processEvents();
    QTest::qWait(40);  // past the frame of any redraw before
    QSignalSpy redraws(form2()->plotView(), &PlotView::labelsWritten);
    const QSize designed = form2()->size();
    form2()->resize(designed + QSize(120, 60));
    EXPECT_EQ(redraws.size(), 1);
    // The traces are there already, at the new size: Vi's red reaches beyond the old width.
    const QImage& image = plot()->image();
    bool beyond = false;
    for (int x = image.width() - 100; x < image.width() && !beyond; ++x) {
        for (int y = 0; y < image.height() / 3 && !beyond; ++y) {
            beyond = image.pixel(x, y) == qRgb(255, 0, 0);
        }
    }
    EXPECT_TRUE(beyond);
    for (int k = 1; k <= 10; ++k) {
        form2()->resize(designed + QSize(120 + 4 * k, 60 + 2 * k));
    }
    EXPECT_EQ(redraws.size(), 1) << "within the frame: once at its end";
    ASSERT_TRUE(QTest::qWaitFor([&] { return redraws.size() == 2; }, 2000));
    QTest::qWait(40);
    EXPECT_EQ(redraws.size(), 2);
    form2()->resize(designed);
}

// A screen reader reads every figure: the time axis's numbers and both scales (their names hide
// their texts), beside the measurements and the exact figures.
TEST_F(WaveformWindowTest, AScreenReaderFindsTheAxisAndTheScales) {
    RunExample();
    const testing::AccessibilityWalk walk(form2());
    EXPECT_TRUE(walk.described("Asse dei tempi", "0 ; 250 ; 500 ; 750 ; 1000 usec"));
    EXPECT_TRUE(walk.described("Scala di Vi", "1,00E+01 V"));
    EXPECT_TRUE(walk.described("Scala di Vo", "1,00E+01 V"));
}

// "Soluzione esatta", on by default: the exact output over the traces, dashed in its own colour,
// and dotted lines at +p and -p % of E; off, the plot as the traces alone draw it.
TEST_F(WaveformWindowTest, TheExactSolutionOverTheTraces) {
    RunExample();
    QCheckBox* exact = form2()->exactFigures()->exactCurveBox();
    EXPECT_EQ(exact->accessibleName(), "Soluzione esatta");
    EXPECT_TRUE(exact->isChecked());
    const auto count = [this](QRgb colour, int row) {
        const QImage& image = plot()->image();
        int found = 0;
        for (int y = row < 0 ? 0 : row; y < (row < 0 ? image.height() : row + 1); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                found += image.pixel(x, y) == colour ? 1 : 0;
            }
        }
        return found;
    };
    const QRgb green = qRgb(0, 150, 0);
    const QRgb grey = qRgb(110, 110, 110);
    const PlotGeometry g = plot()->plotGeometry();
    const auto row = [&g](double volts) {
        return ToDevice(g, 0.0f, static_cast<float>(TraceY(BandOf(Trace::Vo), volts, 10.0))).y;
    };
    EXPECT_GT(count(green, -1), 500);  // along all ten periods
    EXPECT_GT(count(grey, row(1)), g.width / 3);
    EXPECT_GT(count(grey, row(-1)), g.width / 3);
    // The figure carries it too.
    EXPECT_TRUE(form2()->figure().exactLevel.has_value());
    QLineEdit* threshold = form2()->measurements()->thresholdField();
    threshold->selectAll();
    QTest::keyClicks(threshold, "50");
    QTest::keyClick(threshold, Qt::Key_Return);
    EXPECT_GT(count(grey, row(5)), g.width / 3);
    EXPECT_LT(count(grey, row(1)), g.width / 10);
    exact->setChecked(false);
    EXPECT_EQ(count(green, -1), 0);
    EXPECT_EQ(count(grey, row(5)), 0);
    EXPECT_FALSE(form2()->figure().exactLevel.has_value());
}

}  // namespace
}  // namespace vantelio

namespace vantelio {
namespace {

using testing::WaveformWindowTest;

// The exact solution's figures beside the measurements, each label with an accessible name of
// its own; after a "Calcola C", the C that meets the target with the run's Rs, which "Usa questo
// C" writes into the field C in blue, and a run with it meets the target within a step.
TEST_F(WaveformWindowTest, TheExactFiguresAndTheCThatMeetsTheTargetWithRs) {
    RunExample();
    const QStringList names = {"Tempo di discesa esatto", "Tempo di risalita esatto",
                               "Scarto dalla soluzione esatta", "Costante di tempo",
                               "C per l'obiettivo con Rs"};
    for (int k = 0; k < names.size(); ++k) {
        EXPECT_EQ(form2()->exactFigures()->figure(k)->accessibleName(), names[k]);
        EXPECT_TRUE(form2()->exactFigures()->figure(k)->text().startsWith(names[k] + ": "));
    }
    EXPECT_EQ(form2()->exactFigures()->figure(0)->accessibleDescription(), "5,00 usec = 10,00 % di ton");
    EXPECT_EQ(form2()->exactFigures()->figure(1)->accessibleDescription(), "5,00 usec = 10,00 % di toff");
    // The N advised is one whose run stays under 1 % of E.
    EXPECT_TRUE(
        form2()->exactFigures()->figure(2)->accessibleDescription().contains("sotto l'1 % di E con N = "))
        << form2()->exactFigures()->figure(2)->accessibleDescription().toStdString();
    EXPECT_EQ(form2()->exactFigures()->figure(3)->accessibleDescription(),
              "tau = (R + Rs) x C = 2,17 usec ; Dt / tau = 0,046");
    // The digits of every capacitance the program shows: those of "Calcola C".
    EXPECT_EQ(form2()->exactFigures()->figure(4)->accessibleDescription(), "2,17E-01 nF");

    // With Rs = 1 kohm the design's C falls late; the exact root puts it back on target.
    type("Text11", "1");
    click("Command2");
    EXPECT_EQ(form2()->measurements()->fallVerdictLabel()->text(),
              "obiettivo non rispettato");  // the designed C falls late
    ASSERT_TRUE(form2()->exactFigures()->useCapacitanceButton()->isVisible());
    QTest::mouseClick(form2()->exactFigures()->useCapacitanceButton(), Qt::LeftButton);
    EXPECT_EQ(TextColour(box("Text10")), colours::kBlueText);
    EXPECT_NE(text("Text10"), "2.171E-01");
    type("Text13", "10000");
    click("Command2");
    const QString fall = form2()->measurements()->fallTimeLabel()->text();
    const double share =
        fall.section(QStringLiteral("= "), 1).section(QLatin1Char(' '), 0, 0).replace(',', '.').toDouble();
    EXPECT_NEAR(share, 10, 0.02 + 1e-9) << fall.toStdString();  // one step of N = 10000 is 0,02 % of ton

    // Where the output cannot jump to the level, one sentence, and no button.
    type("Text11", "90");
    click("Command2");
    EXPECT_TRUE(form2()->exactFigures()->figure(4)->text().startsWith(
        "Con Rs = 9,00E+01 kohm nessun C raggiunge l'obiettivo"));
    EXPECT_FALSE(form2()->exactFigures()->useCapacitanceButton()->isVisible());
    // No line cut through: the label shows what its lines hold, the whole sentence is its tooltip
    // and its description.
    QLabel* sentence = form2()->exactFigures()->figure(4);
    const QString whole = sentence->accessibleDescription();
    EXPECT_TRUE(whole.endsWith(" % di E.")) << whole.toStdString();
    EXPECT_EQ(sentence->toolTip(), whole);
    EXPECT_LE(sentence->fontMetrics()
                  .boundingRect(sentence->contentsRect(), Qt::TextWordWrap, sentence->text())
                  .height(),
              sentence->contentsRect().height());
    EXPECT_TRUE(sentence->text() == whole || sentence->text().endsWith(QStringLiteral(" …")));
    // The figure's caption has the whole sentence, however little of it the label holds.
    form2()->resize(form2()->minimumSize());
    QApplication::processEvents();
    ASSERT_TRUE(sentence->text().endsWith(QStringLiteral(" …"))) << sentence->text().toStdString();
    EXPECT_TRUE(form2()->figure().notes.contains(whole.simplified()));
}

// At N = 3009, N x D = 1504.5 leaves sample 1505 unwritten: the deviation says it is that
// sample, apart from the stepping, and the N it advises runs under 1 % of E. At D = 30 % and
// N = 1002 the edge's sample is on by index and off by time.
TEST_F(WaveformWindowTest, TheDeviationNamesTheSampleThatKeepsItUp) {
    RunExample();
    type("Text13", "3009");
    click("Command2");
    const QString unwritten = form2()->exactFigures()->figure(2)->accessibleDescription();
    EXPECT_TRUE(unwritten.contains("al campione 1505, mai scritto (N x D a metà); passo: "))
        << unwritten.toStdString();
    EXPECT_TRUE(unwritten.contains("sotto l'1 % di E con N = ")) << unwritten.toStdString();
    EXPECT_EQ(form2()->exactFigures()->figure(2)->toolTip(), form2()->exactFigures()->figure(2)->text());
    type("Text13", "1002");
    type("Text8", "30");
    click("Command2");
    const QString late = form2()->exactFigures()->figure(2)->accessibleDescription();
    EXPECT_TRUE(late.contains("al campione 301 del fronte, fuori fase per tempo")) << late.toStdString();
}

// A time constant far from microseconds is written in powers of ten, not in hundreds of digits.
TEST_F(WaveformWindowTest, TheTimeConstantStaysShortAtAnyScale) {
    RunExample();
    for (const char* rs : {"1e300", "0"}) {
        type("Text11", rs);
        if (std::string_view(rs) == "0") {
            type("Text10", "1e12");
        }
        click("Command2");
        const QString tau = form2()->exactFigures()->figure(3)->accessibleDescription();
        EXPECT_TRUE(tau.startsWith("tau = (R + Rs) x C = ")) << tau.toStdString();
        EXPECT_LT(tau.size(), 70) << tau.toStdString();
        EXPECT_TRUE(tau.contains("E+")) << tau.toStdString();
    }
}

}  // namespace
}  // namespace vantelio
