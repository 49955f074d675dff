// The design curve window: opened from the waveform window, its fields checked, its points run on
// a pool of workers as the single runs, the target's crossing, a click showing a point's run,
// and its files.

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <charconv>

#include "accessibility_walk.h"
#include "app/sweep_service.h"
#include "core/exact/target_capacitance.h"
#include "core/measure/edge_measurement.h"
#include "core/text/number_text.h"
#include "same_bits.h"
#include "ui/common/result_files.h"
#include "ui/curve/design_curve_window.h"
#include "waveform_fixture.h"

namespace vantelio {
namespace {

using testing::SameBits;

class DesignCurveTest : public testing::WaveformWindowTest {
  protected:
    void SetUp() override {
        WaveformWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        SetFileChooserForTesting([this](QWidget*, const FileRequest&) { return FileChoice{chosen, {}}; });
    }
    void TearDown() override {
        SetFileChooserForTesting({});
        WaveformWindowTest::TearDown();
    }
    DesignCurveWindow* curve() const { return window->verification().designCurveWindow(); }
    // The example's run, then Ctrl+K in its waveform window.
    DesignCurveWindow* open() {
        RunExample();
        QTest::keyClick(form2(), Qt::Key_K, Qt::ControlModifier);
        EXPECT_NE(curve(), nullptr);
        return curve();
    }
    // The fields, then "Calcola", and the sweep waited for.
    void sweep(SweptValue value, const QString& from, const QString& to, const QString& points,
               bool logarithmic) {
        curve()->parameterBox()->setCurrentIndex(static_cast<int>(value));
        curve()->fromField()->setText(from);
        curve()->toField()->setText(to);
        curve()->pointsField()->setText(points);
        curve()->scaleBox()->setCurrentIndex(logarithmic ? 1 : 0);
        QTest::mouseClick(curve()->calculateButton(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !curve()->sweep().inProgress(); }, 60000));
    }

    QTemporaryDir folder;
    QString chosen;
};

TEST_F(DesignCurveTest, OpensFromTheWaveformWindowWithNamedControls) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(curve()->windowTitle(),
              "Curva di progetto: E = 10,00 V; D = 50,00 %; f = 10,00 kHz; R = 10,00 kohm; C = 2,17E-01 nF; "
              "Rs = 0,00 kohm; N = 1000; NI = 1000");
    EXPECT_EQ(form2()->actions()->designCurve()->text(), "C&urva di progetto...");
    EXPECT_EQ(form2()->actions()->designCurve()->shortcut(), QKeySequence("Ctrl+K"));
    EXPECT_EQ(curve()->parameterBox()->accessibleName(), "Parametro");
    EXPECT_EQ(curve()->fromField()->accessibleName(), "Da");
    EXPECT_EQ(curve()->toField()->accessibleName(), "A");
    EXPECT_EQ(curve()->pointsField()->accessibleName(), "Punti");
    EXPECT_EQ(curve()->scaleBox()->accessibleName(), "Scala");
    EXPECT_EQ(curve()->calculateButton()->accessibleName(), "Calcola");
    EXPECT_EQ(curve()->crossingLabel()->accessibleName(), "Obiettivo raggiunto per");
    QStringList parameters;
    for (int k = 0; k < curve()->parameterBox()->count(); ++k) {
        parameters << curve()->parameterBox()->itemText(k);
    }
    EXPECT_EQ(parameters, (QStringList{"C [nF]", "R [kohm]", "Rs [kohm]", "f [kHz]", "D [%]", "N"}));
    EXPECT_EQ(curve()->scaleBox()->itemText(0), "lineare");
    EXPECT_EQ(curve()->scaleBox()->itemText(1), "logaritmica");
    // The circuit is the run shown's, whatever the fields hold.
    EXPECT_TRUE(SameBits(curve()->circuit().C, shown().C));
    EXPECT_FALSE(curve()->saveAction()->isEnabled());
}

TEST_F(DesignCurveTest, EachRefusedFieldGetsItsMessageAndChangesNothing) {
    ASSERT_NE(open(), nullptr);
    const struct {
        SweptValue value;
        const char* from;
        const char* to;
        const char* points;
        bool logarithmic;
        const char* says;
    } cases[] = {
        {SweptValue::C, "", "0.5", "21", false, "\"Da\""},
        {SweptValue::C, "0.1", "abc", "21", false, "\"A\""},
        {SweptValue::C, "0.1", "0.5", "1001", false, "\"Punti\""},
        {SweptValue::C, "0.3", "0.3", "21", false, "sono uguali"},
        {SweptValue::Rs, "0", "1", "21", true, "scala logaritmica"},
        {SweptValue::D, "10", "100", "21", false, "compreso tra 0 e 100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        messages.clear();
        sweep(c.value, c.from, c.to, c.points, c.logarithmic);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.says))) << messages[0].toStdString();
        EXPECT_FALSE(curve()->saveAction()->isEnabled());
        EXPECT_EQ(curve()->fromField()->text(), c.from);  // nothing the user typed is lost
    }
}

// The example swept over C from 0.1 to 0.5 nF, 21 points on a logarithmic scale: the points are
// the single runs, the target of 10 % of ton is met near the designed C, and a click on a point
// shows its run.
TEST_F(DesignCurveTest, TheExampleSweptInCMeetsItsTargetNearTheDesign) {
    ASSERT_NE(open(), nullptr);
    QSignalSpy finished(&curve()->sweep(), &SweepService::finished);
    sweep(SweptValue::C, "0.1", "0.5", "21", true);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_FALSE(finished[0][0].toBool());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_GE(curve()->sweep().workerCount(), 1u);
    const std::vector<SweepPoint>& points = curve()->sweep().points();
    ASSERT_EQ(points.size(), 21u);
    const std::optional<double> c = TargetCrossing(points, 0.1, SweepScale::Logarithmic);
    ASSERT_TRUE(c);
    EXPECT_NEAR(*c, 0.2171, 0.002);
    // The measured crossing, refined by single runs near the interpolated one, and the exact
    // root, each named for its question; the exact one is the C for the target with Rs.
    const Crossings& crossings = curve()->sweep().crossings();
    ASSERT_TRUE(crossings.measured);
    ASSERT_TRUE(crossings.exact);
    EXPECT_NEAR(*crossings.measured, *c, 0.002);
    const CircuitState run = curve()->circuit();
    EXPECT_EQ(
        curve()->crossingLabel()->text(),
        "obiettivo raggiunto per C = " +
            QString::fromStdString(FormatNumber(*crossings.measured, NumberPattern::Scientific2, ",")) +
            " nF (misurato; soluzione esatta: C = " +
            QString::fromStdString(TargetCapacitanceText(CapacitanceForTarget(run, 10, 10), run, 10, ",")) +
            ")");
    // A screen reader reads the answer under its name.
    EXPECT_TRUE(testing::AccessibilityWalk(curve()).described("Obiettivo raggiunto per",
                                                              curve()->crossingLabel()->text()));
    EXPECT_TRUE(curve()->saveAction()->isEnabled());

    // Point 12 clicked: its value into the field C in blue, in the field's own form, and the run
    // of that text in the waveform window.
    const SweepPoint& point = points[12];
    const QPointF at = curve()->plot()->pointPosition(12);
    EXPECT_TRUE(curve()->plot()->pointText(12).startsWith("C = "));
    QTest::mouseClick(curve()->plot(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
    ASSERT_TRUE(testing::FinishRun(window->verification()));
    const QString written = QString::fromStdString(PointFieldText(*curve()->sweptRange(), 12));
    EXPECT_EQ(written, QString::fromStdString(FormatForField(point.value)));  // 3 decimals tell them apart
    EXPECT_EQ(text("Text10"), written);
    EXPECT_EQ(box("Text10")->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_TRUE(SameBits(shown().C, ParseNumber(written.toStdString()) * 1e-9));
    const EdgeTimes times = MeasureEdges(shown().Vo, shown().N, shown().D, shown().f, shown().E, 10);
    EXPECT_NEAR(times.fall.seconds, point.fallSeconds, 2 * shown().Dt);
    // "Grafici" with the field as written makes the same run.
    const RunRecord clicked = form2()->run();
    click("Command2");
    EXPECT_TRUE(SameBits(shown().C, clicked->C));
    EXPECT_TRUE(SameBits(shown().Vo[shown().N / 3], clicked->Vo[clicked->N / 3]));
    // Ctrl+Z in the main window gives back the C before the click.
    const QString before = text("Text10");
    window->activateWindow();
    window->undoAction()->trigger();
    EXPECT_NE(text("Text10"), before);
    EXPECT_EQ(text("Text10"), "2.171E-01");
}

// Opened again from another run, the window sweeps that run next; the curve shown keeps its
// own circuit for its points and its files.
TEST_F(DesignCurveTest, TheCurveShownKeepsItsCircuitUntilTheNextCalcola) {
    ASSERT_NE(open(), nullptr);
    sweep(SweptValue::R, "5", "20", "3", false);
    const double swept = curve()->circuit().C;
    const QString answer = curve()->crossingLabel()->text();
    EXPECT_TRUE(answer.startsWith("obiettivo raggiunto per R = ")) << answer.toStdString();
    EXPECT_TRUE(curve()->windowTitle().startsWith("Curva di progetto: R per E = 10,00 V;"));
    type("Text10", "0.5");
    click("Command2");
    form2()->actions()->designCurve()->trigger();  // the curve window is the active one
    EXPECT_EQ(curve()->circuit().C, 0.5e-9);
    // The curve shown is named the previous circuit's, with no answer for the new one.
    EXPECT_TRUE(curve()->windowTitle().startsWith("Curva di progetto (circuito precedente): R per E = "))
        << curve()->windowTitle().toStdString();
    EXPECT_EQ(curve()->crossingLabel()->text(),
              "Curva del circuito precedente (C = 2,17E-01 nF): premi \"Calcola\" per il circuito attuale.");
    chosen = folder.filePath("kept.csv");
    curve()->exportAction()->trigger();
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    char number[64];
    const auto result = std::to_chars(number, number + sizeof number, swept);
    EXPECT_TRUE(
        file.readAll().contains("# C [F] = " + QByteArray(number, static_cast<int>(result.ptr - number))));
    // A click on a point of the curve shown runs that curve's circuit.
    QTest::mouseClick(curve()->plot(), Qt::LeftButton, Qt::NoModifier,
                      curve()->plot()->pointPosition(1).toPoint());
    ASSERT_TRUE(testing::FinishRun(window->verification()));
    EXPECT_EQ(shown().C, swept);
    EXPECT_EQ(shown().R, curve()->sweep().point(1).value * 1000);
    // Its point's run is the curve's circuit again: the curve is that circuit's, with its answer.
    form2()->actions()->designCurve()->trigger();
    EXPECT_TRUE(curve()->windowTitle().startsWith("Curva di progetto: R per"))
        << curve()->windowTitle().toStdString();
    EXPECT_EQ(curve()->crossingLabel()->text(), answer);
    // A new sweep is the new circuit's.
    type("Text10", "0.5");
    click("Command2");
    form2()->actions()->designCurve()->trigger();
    sweep(SweptValue::R, "5", "20", "3", false);
    EXPECT_TRUE(curve()->windowTitle().contains("C = 5,00E-01 nF")) << curve()->windowTitle().toStdString();
    EXPECT_TRUE(curve()->crossingLabel()->text().startsWith("obiettivo raggiunto per R = ") ||
                curve()->crossingLabel()->text().startsWith("misurato: non raggiunto nell'intervallo"));
}

// The curve is the session's: closed and opened again, the window shows it with its answer,
// and a click on its points still runs its circuit.
TEST_F(DesignCurveTest, TheCurveOutlivesItsWindowInTheSession) {
    ASSERT_NE(open(), nullptr);
    sweep(SweptValue::R, "5", "20", "3", false);
    const QString title = curve()->windowTitle();
    const QString answer = curve()->crossingLabel()->text();
    const std::vector<SweepPoint> points = curve()->sweep().points();
    curve()->close();
    QApplication::processEvents();
    EXPECT_EQ(curve(), nullptr);
    const std::optional<DesignCurve>& kept = window->session().curve();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->data.points.size(), 3u);
    EXPECT_EQ(kept->data.range.value, SweptValue::R);

    form2()->actions()->designCurve()->trigger();
    ASSERT_NE(curve(), nullptr);
    EXPECT_EQ(curve()->windowTitle(), title);
    EXPECT_EQ(curve()->crossingLabel()->text(), answer);
    ASSERT_EQ(curve()->plot()->data().points.size(), 3u);
    EXPECT_TRUE(curve()->saveAction()->isEnabled());
    QTest::mouseClick(curve()->plot(), Qt::LeftButton, Qt::NoModifier,
                      curve()->plot()->pointPosition(2).toPoint());
    ASSERT_TRUE(testing::FinishRun(window->verification()));
    EXPECT_EQ(shown().R, points[2].value * 1000);
}

// Closing the window stops its sweep; the points done so far stay the session's.
TEST_F(DesignCurveTest, ClosingTheWindowStopsItsSweep) {
    ASSERT_NE(open(), nullptr);
    CircuitState slow = WithFieldValue(curve()->circuit(), SweptValue::C, 1e7);
    slow.NI = 100000;
    curve()->setCircuit(slow, 10, std::nullopt);
    QSignalSpy finished(&window->session(), &Session::curveFinished);
    curve()->pointsField()->setText("64");
    curve()->calculate();
    ASSERT_TRUE(window->session().sweep().inProgress());
    curve()->close();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(finished[0][0].toBool());
    ASSERT_TRUE(window->session().curve());
    EXPECT_EQ(window->session().curve()->data.points.size(), 64u);
}

// N over the whole range: a point keeps no arrays, so the largest N takes no more memory than the
// smallest and every worker runs; the points beyond the step limit are refused for their steps.
TEST_F(DesignCurveTest, NsBeyondTheMemoryRunOnEveryWorker) {
    ASSERT_NE(open(), nullptr);
    curve()->setSweepWorkers(8);
    sweep(SweptValue::N, "1000", "2147483646", "21", true);
    EXPECT_EQ(curve()->sweep().workerCount(), 8u);
    EXPECT_TRUE(curve()->sweep().point(0).completed()) << curve()->sweep().point(0).stop;
    for (const SweepPoint& point : curve()->sweep().points()) {
        // Refused for the steps they would take, never for memory.
        EXPECT_NE(point.status, SimulationStatus::ArraysTooLarge) << point.value;
    }
}

// Ctrl+E and Ctrl+Alt+S from "Da", "A" and "Punti", where the window puts the focus: the curve's
// files, not the field's end of line.
TEST_F(DesignCurveTest, TheFilesKeysWorkFromTheFields) {
    ASSERT_NE(open(), nullptr);
    sweep(SweptValue::R, "5", "20", "3", false);
    for (QLineEdit* field : {curve()->fromField(), curve()->toField(), curve()->pointsField()}) {
        SCOPED_TRACE(field->accessibleName().toStdString());
        chosen = folder.filePath(field->accessibleName() + ".csv");
        field->setFocus();
        field->setCursorPosition(0);
        QTest::keyClick(field, Qt::Key_E, Qt::ControlModifier);
        EXPECT_TRUE(QFileInfo(chosen).isFile());
        EXPECT_EQ(field->cursorPosition(), 0);
    }
}

// The curve's CSV reads back to the single runs' bits, point for point.
TEST_F(DesignCurveTest, TheCsvReadsBackBitExactAgainstSingleRuns) {
    ASSERT_NE(open(), nullptr);
    sweep(SweptValue::R, "5", "20", "4", false);
    chosen = folder.filePath("curve.csv");
    curve()->exportAction()->trigger();
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<QByteArray> rows;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty() && !line.startsWith('#')) {
            rows.push_back(line.trimmed());
        }
    }
    ASSERT_EQ(rows.size(), 5u);
    // The value in SI units as the samples' file gives it, the shares in % as the plot shows them.
    EXPECT_TRUE(rows[0].startsWith("R [ohm],tempo di discesa [s],discesa [% di ton]"))
        << rows[0].toStdString();
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const QList<QByteArray> fields = rows[k].split(',');
        ASSERT_GE(fields.size(), 7);
        const auto number = [](const QByteArray& field) {
            double v = 0;
            std::from_chars(field.constData(), field.constData() + field.size(), v);
            return v;
        };
        SimulatedRun single;
        static_cast<CircuitState&>(single) =
            WithFieldValue(curve()->circuit(), SweptValue::R, number(fields[0]) / 1000);
        ASSERT_EQ(SimulatePeriods(single).status, SimulationStatus::Completed);
        const EdgeTimes times = MeasureEdges(single.Vo, single.N, single.D, single.f, single.E, 10);
        EXPECT_TRUE(SameBits(number(fields[1]), times.fall.seconds));
        EXPECT_TRUE(SameBits(number(fields[2]), times.fall.share * 100));
        EXPECT_TRUE(SameBits(number(fields[3]), times.rise.seconds));
        EXPECT_TRUE(SameBits(number(fields[4]), times.rise.share * 100));
        EXPECT_TRUE(SameBits(number(fields[5]), single.MaxVo));
        EXPECT_TRUE(SameBits(number(fields[6]), single.MinVo));
    }
    // The spreadsheet dialect: ";" between fields, "," in numbers.
    SetFileChooserForTesting([this](QWidget*, const FileRequest& request) {
        EXPECT_EQ(request.filters.size(), 2);
        return FileChoice{chosen, request.filters.value(1)};
    });
    chosen = folder.filePath("curve-foglio.csv");
    curve()->exportAction()->trigger();
    QFile sheet(chosen);
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    const QByteArray spreadsheet = sheet.readAll();
    EXPECT_TRUE(spreadsheet.contains("\r\nR [ohm];tempo di discesa [s];discesa [% di ton];"));
    EXPECT_TRUE(spreadsheet.contains("\r\n5000;")) << spreadsheet.left(600).toStdString();
    EXPECT_FALSE(spreadsheet.contains("\r\n5000,"));
    SetFileChooserForTesting([this](QWidget*, const FileRequest&) { return FileChoice{chosen, {}}; });
    // And the picture, in each format.
    for (const char* name : {"curve.png", "curve.svg", "curve.pdf"}) {
        chosen = folder.filePath(name);
        curve()->saveAction()->trigger();
        EXPECT_GT(QFile(chosen).size(), 1000) << name;
    }
    // The plot at twice its size, under a caption that names the circuit.
    EXPECT_EQ(QImage(folder.filePath("curve.png")).size(), curve()->plot()->size() * 2 + QSize(0, 48));
    EXPECT_EQ(curve()->picture().title,
              "Vantelio - curva di progetto: R per E = 10,00 V; D = 50,00 %; f = 10,00 kHz; C = 2,17E-01 nF; "
              "Rs = 0,00 kohm; N = 1000; NI = 1000");
}

// Points whose runs stop are shown as such, with their reason; the others go on.
TEST_F(DesignCurveTest, AStoppedPointKeepsItsReasonAndTheOthersGoOn) {
    ASSERT_NE(open(), nullptr);
    sweep(SweptValue::N, "4", "1000", "5", true);  // N = 4: Dt / tau = 11.5, unstable
    const std::vector<SweepPoint>& points = curve()->sweep().points();
    ASSERT_EQ(points.size(), 5u);
    EXPECT_FALSE(points[0].completed());
    EXPECT_FALSE(points[0].stop.empty());
    EXPECT_TRUE(curve()->plot()->pointText(0).contains(QString::fromStdString(points[0].stop)));
    EXPECT_TRUE(points[4].completed());
    EXPECT_TRUE(curve()->statusLabel()->text().contains("fermat"))
        << curve()->statusLabel()->text().toStdString();
    EXPECT_TRUE(messages.isEmpty());
}

// "Annulla" stops every run in flight and starts no more: a slow circuit of 1e8 steps a point.
TEST_F(DesignCurveTest, CancelStopsEveryRun) {
    ASSERT_NE(open(), nullptr);
    // C = 1e7 nF (tau = 100 s, no steady state) over NI = 100000 periods of N = 1000.
    CircuitState slow = WithFieldValue(curve()->circuit(), SweptValue::C, 1e7);
    slow.NI = 100000;
    curve()->setCircuit(slow, 10, std::nullopt);
    QSignalSpy finished(&curve()->sweep(), &SweepService::finished);
    curve()->parameterBox()->setCurrentIndex(static_cast<int>(SweptValue::R));
    curve()->pointsField()->setText("64");
    curve()->calculate();
    ASSERT_TRUE(curve()->sweep().inProgress());
    QTest::qWait(100);
    // The waveform window answers meanwhile: its read-out and its zoom.
    form2()->plotArea()->cursorMoved(25, 90);
    EXPECT_EQ(plot()->toolTip(), "t= 250,00usec ; Vi(t) = 5,56E+00V");
    wheel(50, 1);
    EXPECT_FALSE(form2()->view().whole());
    ASSERT_TRUE(curve()->sweep().inProgress());
    QTest::keyClick(curve(), Qt::Key_Escape);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(finished[0][0].toBool());
    EXPECT_LT(curve()->sweep().pointsDone(), 64);
    for (const SweepPoint& point : curve()->sweep().points()) {
        if (!point.completed()) {
            EXPECT_EQ(point.stop, kNotRunText);
        }
    }
    EXPECT_TRUE(curve()->statusLabel()->text().startsWith("Calcolo annullato"));
    // The points "Annulla" stopped were not run: neither done nor stopped, nor on the plot.
    int completed = 0;
    for (const SweepPoint& point : curve()->sweep().points()) {
        completed += point.completed() ? 1 : 0;
    }
    EXPECT_TRUE(curve()->statusLabel()->text().startsWith(
        QStringLiteral("Calcolo annullato: %1 punti di 64.").arg(completed)))
        << curve()->statusLabel()->text().toStdString();
    EXPECT_FALSE(curve()->statusLabel()->text().contains("si sono fermati"));
    for (std::size_t k = 0; k < curve()->plot()->data().points.size(); ++k) {
        if (curve()->plot()->data().present[k]) {
            EXPECT_NE(curve()->plot()->data().points[k].status, SimulationStatus::Cancelled);
        }
    }
    EXPECT_TRUE(curve()->calculateButton()->isEnabled());
}

// As many workers as asked for, and never more than the points.
TEST_F(DesignCurveTest, TheWorkersAreNoMoreThanThePoints) {
    ASSERT_NE(open(), nullptr);
    curve()->setSweepWorkers(8);
    sweep(SweptValue::C, "0.1", "0.5", "6", false);
    EXPECT_EQ(curve()->sweep().workerCount(), 6u);
    for (const SweepPoint& point : curve()->sweep().points()) {
        EXPECT_TRUE(point.completed()) << point.stop;
    }
    curve()->setSweepWorkers(3);
    sweep(SweptValue::C, "0.1", "0.5", "2", false);
    EXPECT_EQ(curve()->sweep().workerCount(), 2u);  // no more than the points
}

}  // namespace
}  // namespace vantelio
