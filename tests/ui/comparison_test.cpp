// Comparing runs in the waveform window: references kept under the run shown, the two cursors
// with their panel, and a zoomed view kept across runs.

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QTemporaryDir>

#include "core/text/number_text.h"
#include "plot/sample_cursors.h"
#include "ui/common/look.h"
#include "ui/common/result_files.h"
#include "ui/waveform/comparison_strip.h"
#include "ui/waveform/plot_view.h"
#include "waveform_fixture.h"

namespace vantelio {
namespace {

using testing::Child;

// Pixels of a colour in an image, within a band of rows.
int CountColour(const QImage& image, const QColor& colour, int top = 0, int bottom = -1) {
    const QRgb rgb = colour.rgb();
    int count = 0;
    for (int y = top; y < (bottom < 0 ? image.height() : bottom); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += (image.pixel(x, y) & 0xffffff) == (rgb & 0xffffff) ? 1 : 0;
        }
    }
    return count;
}

class ComparisonTest : public testing::WaveformWindowTest {
  protected:
    void SetUp() override {
        WaveformWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        SetFileChooserForTesting([this](QWidget*, const FileRequest&) {
            return FileChoice{chosen, QStringLiteral("PNG (*.png)")};
        });
    }
    void TearDown() override {
        SetFileChooserForTesting({});
        WaveformWindowTest::TearDown();
    }
    void keep() { QTest::keyClick(form2(), Qt::Key_R, Qt::ControlModifier); }
    void rerun(const char* field, const QString& value) {
        type(field, value);
        click("Command2");
        ASSERT_NE(form2()->run(), nullptr);
    }
    ComparisonStrip* strip() const { return form2()->comparisonStrip(); }
    // A click's strip comes once no double-click followed.
    bool stripShown() const {
        return QTest::qWaitFor([this] { return !strip()->isHidden(); }, 3000);
    }
    QString figure(std::size_t k) const { return strip()->cursorText(k); }
    QString scale(Trace trace) const { return form2()->plotView()->scaleLabel(trace)->text(); }
    static QString Volts(double v) {
        return QString::fromStdString(FormatNumber(v, NumberPattern::Scientific2, ",")) + " V";
    }

    QTemporaryDir folder;
    QString chosen;
};

TEST_F(ComparisonTest, AKeptRunIsDrawnUnderTheNextOnOneScaleAndNamedInTheLegend) {
    RunExample();
    const QSize plotAlone = plot()->size();
    const RunRecord first = form2()->run();
    EXPECT_TRUE(strip()->isHidden());
    EXPECT_FALSE(form2()->actions()->removeReferences()->isEnabled());
    keep();
    ASSERT_EQ(form2()->plotView()->references().size(), 1u);
    EXPECT_EQ(form2()->plotView()->references()[0].run, first);  // the record itself, no copy
    EXPECT_FALSE(strip()->isHidden());
    EXPECT_EQ(plot()->height(), plotAlone.height() - strip()->preferredHeight());
    keep();  // the same run again: nothing new
    EXPECT_EQ(form2()->plotView()->references().size(), 1u);

    // C and 2 x C: a larger C keeps Vo up longer; both on the larger magnitude's scale.
    rerun("Text10", "4.342E-01");
    const SimulatedRun& second = shown();
    ASSERT_EQ(strip()->legend()->rows().size(), 1u);
    EXPECT_EQ(strip()->legend()->rows()[0].text, "C = 2,17E-01 nF");
    EXPECT_EQ(strip()->legend()->accessibleDescription(), "C = 2,17E-01 nF");
    EXPECT_EQ(scale(Trace::Vo), Volts(std::max(first->MaxVo, second.MaxVo)));
    EXPECT_EQ(scale(Trace::Vi), Volts(std::max(first->MaxVi, second.MaxVi)));
    const QColor referenceVo = ReferenceColour(Trace::Vo, 0);
    const QColor shownVo = ColourOf(BandOf(Trace::Vo));
    EXPECT_GT(CountColour(plot()->image(), referenceVo), 100);
    EXPECT_GT(CountColour(plot()->image(), shownVo), 100);

    // The figure saved as PNG shows both traces, and the legend under the caption.
    chosen = folder.filePath("both.png");
    QTest::keyClick(form2(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    const QImage png(chosen);
    ASSERT_FALSE(png.isNull());
    const int plotHeight = form2()->figure().plotPixels.height() * kFigureScale;
    EXPECT_GT(CountColour(png, referenceVo, 0, plotHeight), 100);
    EXPECT_GT(CountColour(png, shownVo, 0, plotHeight), 100);
    EXPECT_GT(CountColour(png, referenceVo, plotHeight), 10);  // the legend's line sample
    EXPECT_EQ(png.height(), FigureSize(form2()->figure()).height());

    // "Rimuovi riferimenti": the run alone again, on its own scale, the plot at its size.
    form2()->actions()->removeReferences()->trigger();
    EXPECT_TRUE(form2()->plotView()->references().empty());
    EXPECT_EQ(scale(Trace::Vo), Volts(second.MaxVo));
    EXPECT_EQ(CountColour(plot()->image(), referenceVo), 0);
    EXPECT_TRUE(strip()->isHidden());
    EXPECT_EQ(plot()->size(), plotAlone);
}

// The references and cursors are the session's, as the window shows them; closing the window
// lets them go with its runs, and the next "Grafici" starts without them.
TEST_F(ComparisonTest, TheSessionHoldsWhatTheWindowComparesUntilTheWindowCloses) {
    RunExample();
    keep();
    QTest::mouseClick(plot(), Qt::LeftButton, {}, plot()->rect().center());
    const ShownRuns& shown = window->session().shown();
    EXPECT_EQ(shown.run(), form2()->run());
    ASSERT_EQ(shown.references().size(), 1u);
    EXPECT_EQ(shown.references()[0].run, form2()->run());
    EXPECT_TRUE(shown.hasCursors());

    form2()->close();
    QApplication::processEvents();
    EXPECT_EQ(shown.run(), nullptr);
    EXPECT_TRUE(shown.references().empty());
    EXPECT_FALSE(shown.hasCursors());
    RunExample();
    EXPECT_TRUE(form2()->plotView()->references().empty());
    EXPECT_FALSE(form2()->plotView()->hasCursors());
    EXPECT_TRUE(strip()->isHidden());
}

TEST_F(ComparisonTest, AtMostFourReferencesTheOldestDroppedFirst) {
    RunExample();
    std::vector<RunRecord> kept;
    for (const char* c : {"0.1", "0.2", "0.3", "0.4", "0.5"}) {
        rerun("Text10", c);
        kept.push_back(form2()->run());
        keep();
    }
    const std::vector<PlotView::Reference>& references = form2()->plotView()->references();
    ASSERT_EQ(references.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(references[k].run, kept[k + 1]);
    }
    // The legend names them against the run shown (C = 0.5 nF), the newest first.
    rerun("Text10", "0.6");
    QStringList rows;
    for (const LegendRow& row : strip()->legend()->rows()) {
        rows << row.text;
    }
    EXPECT_EQ(rows,
              (QStringList{"C = 5,00E-01 nF", "C = 4,00E-01 nF", "C = 3,00E-01 nF", "C = 2,00E-01 nF"}));
}

TEST_F(ComparisonTest, CursorsReadTheArraysAndTheirExactDistance) {
    RunExample();
    const SimulatedRun& run = shown();
    // A click at 15 % of the plot: sample 1500; Shift+click at 25 %: sample 2500.
    QTest::mouseClick(plot(), Qt::LeftButton, Qt::NoModifier, across(15));
    const std::optional<std::int64_t> a = form2()->plotView()->cursorSample(CursorName::A);
    ASSERT_TRUE(a);
    EXPECT_NEAR(static_cast<double>(*a), 1500, 6);  // within a pixel's samples
    QTest::mouseClick(plot(), Qt::LeftButton, Qt::ShiftModifier, across(25));
    const std::optional<std::int64_t> b = form2()->plotView()->cursorSample(CursorName::B);
    ASSERT_TRUE(b);
    EXPECT_TRUE(stripShown());
    const CursorPanelTexts texts = CursorTexts(run, a, b, ",");
    EXPECT_EQ(figure(0), QString::fromStdString(texts.a));
    EXPECT_TRUE(figure(0).contains(QString::fromStdString(FormatNumber(
        run.Vo[static_cast<std::size_t>((*a - 1) % run.N + 1)], NumberPattern::Scientific3, ","))));
    EXPECT_EQ(figure(2), QString::fromStdString(texts.deltaT));
    EXPECT_EQ(figure(3), QString::fromStdString(texts.deltaVo));
    EXPECT_EQ(figure(4), QString::fromStdString(texts.inverse));
    // Each figure's accessible name is its label, with the figure in its description.
    const char* names[] = {"Cursore A", "Cursore B", "Δt", "ΔVo", "1/Δt"};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(strip()->cursorFigure(k)->accessibleName(), QString::fromUtf8(names[k]));
        EXPECT_EQ(strip()->cursorFigure(k)->accessibleDescription(), figure(k));
    }
    EXPECT_EQ(strip()->cursorTitle()->text(), "Cursori");
    // Shown whole where the window is wide enough; shortened, with the whole text as tooltip, where not.
    EXPECT_EQ(strip()->cursorFigure(0)->text(), figure(0));
    const QSize size = strip()->size();
    strip()->resize(260, size.height());
    EXPECT_TRUE(strip()->cursorFigure(0)->text().endsWith(QStringLiteral("…")))
        << strip()->cursorFigure(0)->text().toStdString();
    EXPECT_EQ(strip()->cursorFigure(0)->toolTip(), figure(0));
    EXPECT_EQ(strip()->cursorFigure(0)->accessibleDescription(), figure(0));
    strip()->resize(size);
    EXPECT_EQ(strip()->cursorFigure(0)->text(), figure(0));
    EXPECT_TRUE(strip()->cursorFigure(0)->toolTip().isEmpty());
    // Both are marked over the plot.
    ASSERT_EQ(plot()->marks().size(), 2u);
    EXPECT_EQ(plot()->marks()[0].name, "A");

    // Alt+Right moves A by one sample: exactly Dt; Alt+Shift+Left moves B back.
    plot()->setFocus();
    QTest::keyClick(plot(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(form2()->plotView()->cursorSample(CursorName::A), *a + 1);
    QTest::keyClick(plot(), Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(form2()->plotView()->cursorSample(CursorName::B), *b - 1);
    EXPECT_EQ(figure(2), QString::fromStdString(CursorTexts(run, *a + 1, *b - 1, ",").deltaT));
    form2()->plotView()->placeCursor(CursorName::B, SampleX(run, *a + 2));
    EXPECT_EQ(figure(2), "Δt = 0,10 usec");  // one step, Dt = 0.1 usec
    // A pan without Alt moves the view, not the cursors.
    EXPECT_TRUE(form2()->view().whole());

    // Cursors keep their times through zoom and pan, drawn where the view shows them.
    const std::int64_t before = *form2()->plotView()->cursorSample(CursorName::A);
    wheel(15, 3);
    QTest::keyClick(plot(), Qt::Key_Right);
    EXPECT_FALSE(form2()->view().whole());
    EXPECT_EQ(form2()->plotView()->cursorSample(CursorName::A), before);

    // A new run keeps them where its displayed periods still reach them.
    form2()->setView({});
    rerun("Text14", "2");  // 200 usec shown: A (about 150 usec) stays, B (about 150 usec) too
    EXPECT_TRUE(form2()->plotView()->cursorSample(CursorName::A));
    rerun("Text14", "1");  // 100 usec shown: both are beyond it
    EXPECT_FALSE(form2()->plotView()->cursorSample(CursorName::A));
    EXPECT_FALSE(form2()->plotView()->cursorSample(CursorName::B));
    EXPECT_TRUE(strip()->isHidden());

    // Delete removes both.
    QTest::mouseClick(plot(), Qt::LeftButton, Qt::NoModifier, across(30));
    EXPECT_TRUE(stripShown());
    QTest::keyClick(plot(), Qt::Key_Delete);
    EXPECT_FALSE(form2()->plotView()->hasCursors());
    EXPECT_TRUE(plot()->marks().empty());
    EXPECT_TRUE(strip()->isHidden());
}

// From the keyboard: A and B put their cursor at the middle of the view, zoomed or not, and a
// screen reader has its text in the description as it moves.
TEST_F(ComparisonTest, TheKeysAAndBPlaceTheCursorsAtTheMiddleOfTheView) {
    RunExample();
    const SimulatedRun& run = shown();
    plot()->setFocus();
    QTest::keyClick(plot(), Qt::Key_A);
    ASSERT_TRUE(form2()->plotView()->cursorSample(CursorName::A));
    EXPECT_EQ(*form2()->plotView()->cursorSample(CursorName::A), NearestSample(run, 50));
    EXPECT_FALSE(form2()->plotView()->cursorSample(CursorName::B));
    form2()->setView(TimeView{10, 20});
    QTest::keyClick(plot(), Qt::Key_B);
    ASSERT_TRUE(form2()->plotView()->cursorSample(CursorName::B));
    EXPECT_EQ(*form2()->plotView()->cursorSample(CursorName::B), NearestSample(run, 15));
    const QString before = strip()->cursorFigure(0)->accessibleDescription();
    QTest::keyClick(plot(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_NE(strip()->cursorFigure(0)->accessibleDescription(), before);
    EXPECT_EQ(strip()->cursorFigure(0)->accessibleDescription(), figure(0));
}

// A double-click shows the whole plot and places no cursor: the plot keeps its drawing and size.
TEST_F(ComparisonTest, ADoubleClickPlacesNoCursor) {
    RunExample();
    const QImage whole = plot()->image();
    const QSize size = plot()->size();
    QTest::mouseClick(plot(), Qt::LeftButton, Qt::NoModifier, across(40));
    QTest::mouseDClick(plot(), Qt::LeftButton, Qt::NoModifier, across(40));
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_FALSE(form2()->plotView()->hasCursors());
    EXPECT_TRUE(plot()->marks().empty());
    EXPECT_TRUE(strip()->isHidden());
    EXPECT_EQ(plot()->size(), size);
    EXPECT_EQ(plot()->image(), whole);
    // A cursor placed before stays through a double-click elsewhere.
    QTest::mouseClick(plot(), Qt::LeftButton, Qt::NoModifier, across(20));
    ASSERT_TRUE(stripShown());
    const auto a = form2()->plotView()->cursorSample(CursorName::A);
    QTest::mouseClick(plot(), Qt::LeftButton, Qt::NoModifier, across(60));
    QTest::mouseDClick(plot(), Qt::LeftButton, Qt::NoModifier, across(60));
    EXPECT_EQ(form2()->plotView()->cursorSample(CursorName::A), a);
}

TEST_F(ComparisonTest, TheCursorsAndTheReferencesAreInTheFigure) {
    RunExample();
    keep();
    QTest::mouseClick(plot(), Qt::LeftButton, Qt::NoModifier, across(40));
    const FigureSource source = form2()->figure();
    ASSERT_EQ(source.marks.size(), 1u);
    EXPECT_EQ(source.references.size(), 1u);
    EXPECT_TRUE(source.notes.contains(figure(0)));
    const QImage image = FigureImage(source);
    EXPECT_GT(CountColour(image, colours::kCursor), image.height() / 4);
    // The same circuit run again: the window's legend says "stesso circuito", the caption, read
    // apart from the run, names the reference by its C.
    click("Command2");
    ASSERT_EQ(strip()->legend()->rows().size(), 1u);
    EXPECT_EQ(strip()->legend()->rows()[0].text, "stesso circuito");
    ASSERT_EQ(form2()->figure().legend.size(), 1u);
    EXPECT_EQ(form2()->figure().legend[0].text, "C = 2,17E-01 nF");
}

TEST_F(ComparisonTest, WithMantieniLaVistaAZoomedIntervalSurvivesANewRun) {
    RunExample();
    EXPECT_FALSE(form2()->plotView()->keepViewBox()->isChecked());
    EXPECT_EQ(form2()->plotView()->keepViewBox()->text(), "&Mantieni la vista");
    drag(20, 30);
    const TimeView zoomed = form2()->view();
    ASSERT_FALSE(zoomed.whole());
    // Off: a new run shows the whole axis.
    rerun("Text10", "0.3");
    EXPECT_TRUE(form2()->view().whole());
    drag(20, 30);
    form2()->plotView()->keepViewBox()->setChecked(true);
    rerun("Text10", "0.4");
    EXPECT_DOUBLE_EQ(form2()->view().from, zoomed.from);
    EXPECT_DOUBLE_EQ(form2()->view().to, zoomed.to);
    // At twice the periods the same times are half as far along the axis.
    rerun("Text14", "20");
    EXPECT_NEAR(form2()->view().from, zoomed.from / 2, 1e-9);
    EXPECT_NEAR(form2()->view().to, zoomed.to / 2, 1e-9);
    // Beyond the new run's span: the whole axis.
    form2()->setView({});
    drag(80, 90);
    rerun("Text14", "10");
    EXPECT_TRUE(form2()->view().whole());
}

TEST_F(ComparisonTest, TheReferencesArraysCountInTheMemoryLimit) {
    RunExample({{"Text13", "100000"}, {"Text15", "10"}});
    // Room for two runs' arrays and a half: the run shown and a kept one leave too little.
    window->verification().setMaxArrayBytes(ArraysBytes(100000) * 5 / 2);
    keep();
    rerun("Text10", "0.3");
    keep();
    messages.clear();
    type("Text10", "0.4");
    click("Command2");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("Rimuovi riferimenti")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("occupano 5 MB")) << messages[0].toStdString();
    // Without them the run fits.
    form2()->actions()->removeReferences()->trigger();
    messages.clear();
    click("Command2");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_NE(form2()->run(), nullptr);
}

}  // namespace
}  // namespace vantelio
