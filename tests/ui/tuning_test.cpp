// "Regola": sliders that vary the run shown, the runs that follow a drag (the newest wins, at
// most one shown a frame, nothing modal), the release into the field in blue as one undo step,
// Esc back to the run before the drag, and key steps.

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QUndoStack>

#include "core/fields/field_table.h"
#include "core/fields/verification_input.h"
#include "core/text/number_text.h"
#include "core/tuning/slider_scale.h"
#include "plot/plot_drawing.h"
#include "same_bits.h"
#include "ui/common/look.h"
#include "ui/curve/curve_plot.h"
#include "ui/curve/design_curve_window.h"
#include "ui/main/tuning_runs.h"
#include "ui/waveform/tuning_panel.h"
#include "waveform_fixture.h"

namespace vantelio {
namespace {

class TuningTest : public testing::WaveformWindowTest {
  protected:
    TuningPanel* openPanel() {
        QTest::keyClick(form2(), Qt::Key_G, Qt::ControlModifier);
        return form2()->tuningPanel();
    }
    TuningRuns& tuning() { return window->verification().tuning(); }
    bool settle() {
        return QTest::qWaitFor([this] { return tuning().idle() && !window->verification().inProgress(); },
                               30000);
    }
    // A drag of a slider through notches, each handed to the event loop as a pointer move would be.
    void drag(QSlider* slider, std::initializer_list<int> notches, bool release = true) {
        slider->setSliderDown(true);
        for (const int notch : notches) {
            slider->setValue(notch);
            QTest::qWait(2);
        }
        if (release) {
            slider->setSliderDown(false);
        }
    }
    double capacitanceOf(const QString& text) const {
        return ValueOfNumber(Quantity::Capacitance, ParseNumber(text.toStdString()));
    }
};

// The panel: Ctrl+G and the check box beside "Soluzione esatta" show it; each slider is named by
// its field's label, with its value in the field's unit beside it, around the run shown.
TEST_F(TuningTest, TheSlidersStandAroundTheRunShown) {
    RunExample();
    TuningPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(form2()->exactFigures()->tuningBox()->isChecked());
    EXPECT_EQ(form2()->exactFigures()->tuningBox()->text(), "&Regola");
    const std::pair<VerificationField, const char*> names[] = {
        {VerificationField::Capacitance, "C [nF]"},
        {VerificationField::Resistance, "R [kohm]"},
        {VerificationField::SourceResistance, "Rs [kohm]"},
        {VerificationField::Frequency, "f [kHz]"},
        {VerificationField::DutyCycle, "D [%]"}};
    for (const auto& [field, name] : names) {
        EXPECT_EQ(panel->slider(field)->accessibleName(), name);
    }
    QSlider* c = panel->slider(VerificationField::Capacitance);
    EXPECT_EQ(c->value(), c->maximum() / 2);
    EXPECT_EQ(panel->valueLabel(VerificationField::Capacitance)->text(), "2,171E-01 nF");
    EXPECT_EQ(panel->valueLabel(VerificationField::DutyCycle)->text(), "5,000E+01 %");
    EXPECT_EQ(panel->slider(VerificationField::DutyCycle)->value(), 49);  // 1 % to 99 %
    QTest::keyClick(form2(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(form2()->exactFigures()->tuningBox()->isChecked());
}

// A drag of C: the runs follow it; while it lasts the run from before stays as the faint trace;
// the verdict turns where the fall crosses the goal; the release writes the value into the field
// in blue as one undo step, and the last run shown is the slider's, as "Grafici" gives it.
TEST_F(TuningTest, ADragOfCIsFollowedAndItsReleaseWritesTheField) {
    RunExample();
    TuningPanel* panel = openPanel();
    const RunRecord before = form2()->run();
    QSlider* c = panel->slider(VerificationField::Capacitance);
    const SliderScale scale = panel->scale(VerificationField::Capacitance);
    const int middle = c->value();
    EXPECT_EQ(form2()->measurements()->fallVerdictLabel()->text(), "obiettivo rispettato");
    // Down first: smaller C, faster fall; then up beyond the goal.
    drag(c, {middle - 20, middle - 10}, false);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return tuning().counts().shown > 0 && tuning().idle() == false; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return form2()->run()->C == capacitanceOf(QString::fromStdString(NotchText(scale, middle - 10)));
        },
        20000));
    EXPECT_EQ(form2()->plotView()->runBeforeTheDrag(), before);
    EXPECT_EQ(form2()->measurements()->fallVerdictLabel()->text(), "obiettivo rispettato");
    // The faint trace is drawn, in the faintest of the references' colours.
    const QColor faint = ReferenceColour(Trace::Vo, kMaxReferences);
    const QImage& image = plot()->image();
    int faintPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            faintPixels += QColor(image.pixel(x, y)) == faint ? 1 : 0;
        }
    }
    EXPECT_GT(faintPixels, 50);
    for (int notch = middle; notch <= middle + 12; notch += 3) {
        c->setValue(notch);
        QTest::qWait(5);
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return form2()->run()->C == capacitanceOf(QString::fromStdString(NotchText(scale, middle + 12)));
        },
        20000));
    EXPECT_EQ(form2()->measurements()->fallVerdictLabel()->text(), "obiettivo non rispettato");
    EXPECT_EQ(form2()->plotView()->runBeforeTheDrag(), before);
    const QString last = QString::fromStdString(NotchText(scale, middle + 12));
    const int undoSteps = window->session().undoStack().count();
    c->setSliderDown(false);  // the release
    ASSERT_TRUE(settle());
    EXPECT_EQ(text("Text10"), last);
    EXPECT_EQ(TextColour(box("Text10")), colours::kBlueText);
    EXPECT_EQ(window->session().undoStack().count(), undoSteps + 1);
    EXPECT_EQ(form2()->plotView()->runBeforeTheDrag(), nullptr);
    EXPECT_EQ(form2()->run()->C, capacitanceOf(last));
    EXPECT_EQ(c->value(), c->maximum() / 2) << "centred again on the run shown";
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    // "Grafici" afterwards: the same bits.
    const RunRecord tuned = form2()->run();
    click("Command2");
    const RunRecord again = form2()->run();
    ASSERT_NE(again, tuned);
    ASSERT_EQ(again->Vo.size(), tuned->Vo.size());
    for (std::size_t k = 0; k < tuned->Vo.size(); ++k) {
        ASSERT_TRUE(testing::SameBits(again->Vo[k], tuned->Vo[k])) << k;
    }
    // Ctrl+Z takes the value back.
    window->session().undoStack().undo();
    EXPECT_EQ(text("Text10"), "2.171E-01");
}

// The newest value wins: values faster than the runs stop the runs in flight; the runs shown are
// no more than the frames, and the last shown is the last value's.
TEST_F(TuningTest, TheNewestValueWinsAndNothingQueues) {
    RunExample({{"Text13", "20000"}});
    TuningPanel* panel = openPanel();
    QSlider* r = panel->slider(VerificationField::Resistance);
    const SliderScale scale = panel->scale(VerificationField::Resistance);
    r->setSliderDown(true);
    for (int notch = 100; notch < 180; ++notch) {
        r->setValue(notch);  // no event handed on between them: each stops the last
    }
    const TuningRuns::Counts counts = tuning().counts();
    EXPECT_LE(counts.started, 2) << "the run in flight, and the newest waiting for it";
    r->setSliderDown(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(form2()->run()->R, ValueOfNumber(Quantity::Resistance, ParseNumber(NotchText(scale, 179))));
    EXPECT_LE(tuning().counts().shown, tuning().counts().started);
    EXPECT_EQ(text("Text9"), QString::fromStdString(NotchText(scale, 179)));
}

// Esc during a drag: the run from before it again, no field written; a key step is a release.
TEST_F(TuningTest, EscGoesBackAndAKeyStepIsARelease) {
    RunExample();
    TuningPanel* panel = openPanel();
    const RunRecord before = form2()->run();
    const QString typed = text("Text12");
    QSlider* f = panel->slider(VerificationField::Frequency);
    const SliderScale scale = panel->scale(VerificationField::Frequency);
    const int middle = f->value();
    drag(f, {middle + 5, middle + 10}, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form2()->run() != before; }, 20000));
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_EQ(f->value(), middle);
    f->setValue(middle + 30);  // the rest of that drag does nothing
    f->setSliderDown(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(form2()->run(), before);
    EXPECT_EQ(text("Text12"), typed);
    EXPECT_EQ(form2()->plotView()->runBeforeTheDrag(), nullptr);

    f->setFocus();
    QTest::keyClick(f, Qt::Key_Right);
    ASSERT_TRUE(settle());
    EXPECT_EQ(text("Text12"), QString::fromStdString(NotchText(scale, middle + 1)));
    EXPECT_EQ(form2()->run()->f, ValueOfNumber(Quantity::Frequency, NotchValue(scale, middle + 1)));
    QTest::keyClick(f, Qt::Key_PageUp);
    ASSERT_TRUE(settle());
    const SliderScale around = panel->scale(VerificationField::Frequency);
    EXPECT_EQ(form2()->run()->f, ValueOfNumber(Quantity::Frequency, NotchValue(around, around.notches / 2)));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// A design curve of C marks C's slider value as it moves; a curve of another value does not.
TEST_F(TuningTest, TheDesignCurveOfTheSameValueMarksTheSlider) {
    RunExample();
    window->verification().openDesignCurve();
    DesignCurveWindow* curve = window->verification().designCurveWindow();
    ASSERT_NE(curve, nullptr);
    curve->pointsField()->setText("11");
    curve->calculate();
    ASSERT_TRUE(QTest::qWaitFor([curve] { return !curve->sweep().inProgress(); }, 60000));
    ASSERT_TRUE(curve->sweptRange());
    EXPECT_FALSE(curve->plot()->marker());
    TuningPanel* panel = openPanel();
    QSlider* r = panel->slider(VerificationField::Resistance);
    drag(r, {r->value() + 3});
    ASSERT_TRUE(settle());
    EXPECT_FALSE(curve->plot()->marker()) << "R is not the curve's value";
    QSlider* c = panel->slider(VerificationField::Capacitance);
    const SliderScale scale = panel->scale(VerificationField::Capacitance);
    const int notch = c->value() + 7;
    drag(c, {c->value() + 2, notch});
    ASSERT_TRUE(settle());
    ASSERT_TRUE(curve->plot()->marker());
    EXPECT_EQ(*curve->plot()->marker(), NotchValue(scale, notch));
    // Drawn across the plot, in its colour.
    const QImage picture = curve->plot()->grab().toImage();
    int marked = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            marked += picture.pixelColor(x, y) == CurvePlot::kMarker ? 1 : 0;
        }
    }
    EXPECT_GT(marked, 100);
}

// Where N is large, a drag runs nothing until its release, and the panel says so.
TEST_F(TuningTest, ALargeNFollowsOnReleaseOnly) {
    RunExample({{"Text13", "1000000"}, {"Text15", "2"}});
    TuningPanel* panel = openPanel();
    const RunRecord before = form2()->run();
    QSlider* c = panel->slider(VerificationField::Capacitance);
    const SliderScale scale = panel->scale(VerificationField::Capacitance);
    const int notch = c->value() + 5;
    drag(c, {c->value() + 2, notch}, false);
    QTest::qWait(50);
    EXPECT_EQ(form2()->run(), before);
    EXPECT_EQ(tuning().counts().started, 0);
    EXPECT_EQ(panel->statusLabel()->text(), "N grande: il grafico segue a ogni rilascio");
    c->setSliderDown(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(tuning().counts().started, 1);
    EXPECT_EQ(form2()->run()->C, ValueOfNumber(Quantity::Capacitance, NotchValue(scale, notch)));
    EXPECT_EQ(text("Text10"), QString::fromStdString(NotchText(scale, notch)));
}

// A value whose run stops is said in the panel's line, with no box, and the run shown stays.
TEST_F(TuningTest, AStoppedValueIsSaidInThePanel) {
    RunExample();
    TuningPanel* panel = openPanel();
    window->verification().setMaxSteps(1000);
    const RunRecord before = form2()->run();
    QSlider* c = panel->slider(VerificationField::Capacitance);
    drag(c, {c->value() + 40});
    ASSERT_TRUE(settle());
    EXPECT_EQ(form2()->run(), before);
    EXPECT_FALSE(panel->statusLabel()->text().isEmpty());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

}  // namespace
}  // namespace vantelio
