// "Componenti e tolleranze": the standard values around the designed C with their exact falls
// and verdicts, "Usa" into the field, and the tolerances' worst case and Monte Carlo.

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <clocale>
#include <functional>

#include "ui/common/message_box.h"
#include "ui/common/save_dialog.h"

#include "accessibility_walk.h"
#include "core/fields/verification_input.h"
#include "core/parts/part_tolerances.h"
#include "core/text/parts_csv.h"
#include "ui/parts/histogram_view.h"
#include "ui/parts/parts_window.h"
#include "ui/waveform/plot_view.h"
#include "waveform_fixture.h"

namespace vantelio {
namespace {

class PartsWindowTest : public testing::WaveformWindowTest {
  protected:
    PartsWindow* open() {
        QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
        return window->partsWindow();
    }
    // The row of a series' value of a part, by its value's text.
    int row(const QString& series, const QString& part, const QString& value) const {
        QTableWidget* table = window->partsWindow()->valuesTable();
        for (int r = 0; r < table->rowCount(); ++r) {
            if (table->item(r, 0)->text() == series && table->item(r, 1)->text() == part &&
                table->item(r, 2)->text() == value) {
                return r;
            }
        }
        return -1;
    }
    QString cell(int r, int column) const {
        return window->partsWindow()->valuesTable()->item(r, column)->text();
    }
};

// For the example with E24: 200 pF meets the goal, 220 pF does not; "Usa" on 200 pF, then
// "Grafici": the run meets it too.
TEST_F(PartsWindowTest, TheStandardValuesAroundTheDesignedC) {
    RunExample();
    PartsWindow* parts = open();
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->windowTitle(), "Componenti e tolleranze");
    const int below = row("E24", "C", "2,00E-01 nF");
    const int above = row("E24", "C", "2,20E-01 nF");
    ASSERT_GE(below, 0);
    ASSERT_GE(above, 0);
    EXPECT_EQ(cell(below, 3), "9,21 % di ton");
    EXPECT_EQ(cell(below, 4), "obiettivo rispettato");
    EXPECT_EQ(cell(above, 3), "10,13 % di ton");
    EXPECT_EQ(cell(above, 4), "obiettivo non rispettato");
    EXPECT_GE(row("E12", "C", "1,80E-01 nF"), 0);
    EXPECT_GE(row("E24", "R", "1,00E+01 kohm"), 0);
    EXPECT_TRUE(parts->pairLabel()->text().startsWith("E12 in parallelo: 1,50E-01 nF + 6,80E-02 nF"))
        << parts->pairLabel()->text().toStdString();
    // A series more, its rows too.
    parts->seriesBox(Series::E6)->setChecked(true);
    EXPECT_GE(row("E6", "C", "1,50E-01 nF"), 0);

    auto* use = qobject_cast<QPushButton*>(
        parts->valuesTable()->cellWidget(row("E24", "C", "2,00E-01 nF"), PartsWindow::kUseColumn));
    ASSERT_NE(use, nullptr);
    QTest::mouseClick(use, Qt::LeftButton);
    EXPECT_EQ(text("Text10"), "2.000E-01");
    click("Command2");
    EXPECT_EQ(form2()->measurements()->fallVerdictLabel()->text(), "obiettivo rispettato");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// At 220 pF, C +-5 % and R +-1 %: the worst case 9,53 % to 10,74 % of ton, and the Monte Carlo's
// share that meets the goal, the core's own figure for the same seed.
TEST_F(PartsWindowTest, TheTolerancesWorstCaseAndMonteCarlo) {
    RunExample({{"Text10", "2.2E-01"}});
    PartsWindow* parts = open();
    ASSERT_NE(parts, nullptr);
    QSignalSpy finished(parts, &PartsWindow::drawsFinished);
    parts->drawsField()->setText("100000");
    parts->seedField()->setText("7");
    QTest::mouseClick(parts->calculateButton(), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_TRUE(parts->worstCaseLabel()->text().contains("discesa da 9,53 % a 10,74 % di ton"))
        << parts->worstCaseLabel()->text().toStdString();
    MonteCarloInput input;
    input.circuit = shown();
    input.tolerances = {0.05, 0.01, 0};
    input.draws = 100000;
    input.seed = 7;
    input.goalShare = 0.1;
    const MonteCarloResult expected = RunMonteCarlo(input, 1);
    const QString share = QString::number(expected.metShare() * 100, 'f', 2).replace('.', ',') + " %";
    EXPECT_TRUE(parts->monteCarloLabel()->text().contains("il " + share + " rispetta l'obiettivo"))
        << parts->monteCarloLabel()->text().toStdString() << " / " << share.toStdString();
    EXPECT_NEAR(expected.metShare(), 0.37, 0.01);
    // The histogram: the draws' counts, the bars and the goal's line drawn.
    ASSERT_FALSE(parts->histogram()->isHidden());
    std::int64_t counted = 0;
    for (const std::int64_t count : parts->histogram()->counts()) {
        counted += count;
    }
    EXPECT_EQ(counted, 100000);  // all within the span around the worst case
    parts->histogram()->resize(600, 160);
    const QImage picture = parts->histogram()->grab().toImage();
    int bars = 0;
    int goal = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            bars += picture.pixelColor(x, y) == HistogramView::kBar ? 1 : 0;
            goal += picture.pixelColor(x, y) == HistogramView::kGoal ? 1 : 0;
        }
    }
    EXPECT_GT(bars, 1000);
    EXPECT_GT(goal, 50);

    // While typing, what is wrong stands beside the fields, and goes once it is right.
    parts->toleranceField(1)->clear();
    QTest::keyClicks(parts->toleranceField(1), "100");
    EXPECT_EQ(parts->problemLabel()->text(),
              "La tolleranza di R deve essere un numero da 0 a meno di 100 (in %).");
    QTest::keyClick(parts->toleranceField(1), Qt::Key_Backspace);
    EXPECT_TRUE(parts->problemLabel()->text().isEmpty());
    parts->toleranceField(1)->setText("1");
    EXPECT_TRUE(messages.isEmpty());  // no box while typing
    ASSERT_TRUE(QTest::qWaitFor([parts] { return !parts->drawing(); }, 20000));
    // A tolerance that is no number: one message naming it, and the results stay.
    const QString before = parts->monteCarloLabel()->text();
    parts->toleranceField(0)->setText("abc");
    QTest::mouseClick(parts->calculateButton(), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("La tolleranza di C ")) << messages[0].toStdString();
    EXPECT_EQ(parts->monteCarloLabel()->text(), before);
    parts->toleranceField(0)->setText("5");
    ASSERT_TRUE(QTest::qWaitFor([parts] { return !parts->drawing(); }, 20000));
    parts->drawsField()->setText("50");
    QTest::mouseClick(parts->calculateButton(), Qt::LeftButton);
    EXPECT_EQ(messages.size(), 2);
    EXPECT_FALSE(parts->drawing());
}

// While the window is shown, its results follow the questions and the fields with no command:
// the newest change's draws are the ones shown, and a hidden window computes when it is shown.
TEST_F(PartsWindowTest, TheResultsFollowEachChange) {
    RunExample({{"Text10", "2.2E-01"}});
    PartsWindow* parts = open();
    ASSERT_NE(parts, nullptr);
    QSignalSpy finished(parts, &PartsWindow::drawsFinished);
    const auto expected = [this](Spread spread, std::uint64_t seed, double cTolerance) {
        MonteCarloInput input;
        input.circuit = shown();
        input.tolerances = {cTolerance, 0.01, 0};
        input.spread = spread;
        input.draws = 100000;
        input.seed = seed;
        input.goalShare = 0.1;
        const double share = RunMonteCarlo(input, 1).metShare();
        return "il " + QString::number(share * 100, 'f', 2).replace('.', ',') + " % rispetta";
    };
    ASSERT_TRUE(QTest::qWaitFor([parts] { return !parts->drawing(); }, 20000));
    EXPECT_TRUE(parts->monteCarloLabel()->text().contains(expected(Spread::Uniform, 1, 0.05)))
        << parts->monteCarloLabel()->text().toStdString();
    finished.clear();
    // Typed one key at a time: each key stops the draws of the one before; the last is shown.
    parts->seedField()->clear();
    QTest::keyClicks(parts->seedField(), "123");
    parts->spreadBox()->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitFor([parts] { return !parts->drawing(); }, 20000));
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(parts->monteCarloLabel()->text().contains("(seme 123)"));
    EXPECT_TRUE(parts->monteCarloLabel()->text().contains(expected(Spread::Normal, 123, 0.05)))
        << parts->monteCarloLabel()->text().toStdString();
    // The verification fields too: another C, other results.
    parts->spreadBox()->setCurrentIndex(0);
    ASSERT_TRUE(QTest::qWaitFor([parts] { return !parts->drawing(); }, 20000));
    window->session().typeVerification(VerificationField::Capacitance, "2.0E-01");
    EXPECT_TRUE(parts->worstCaseLabel()->text().contains("discesa da 8,"))
        << parts->worstCaseLabel()->text().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([parts] { return !parts->drawing(); }, 20000));
    EXPECT_TRUE(parts->monteCarloLabel()->text().contains("il 100,00 % rispetta"))
        << parts->monteCarloLabel()->text().toStdString();
    // Hidden, it waits; shown, it answers.
    const QString worst = parts->worstCaseLabel()->text();
    parts->hide();
    parts->toleranceField(0)->setText("10");
    EXPECT_FALSE(parts->drawing());
    EXPECT_EQ(parts->worstCaseLabel()->text(), worst);
    parts->show();
    EXPECT_NE(parts->worstCaseLabel()->text(), worst);
    ASSERT_TRUE(QTest::qWaitFor([parts] { return !parts->drawing(); }, 20000));
}

// "Tieni gli estremi": the worst case's two corner circuits run as "Grafici" would and stand
// beside the run shown as references, both or neither.
TEST_F(PartsWindowTest, TheExtremesAreKeptAsReferences) {
    RunExample({{"Text10", "2.2E-01"}});
    PartsWindow* parts = open();
    ASSERT_NE(parts, nullptr);
    const SimulatedRun circuit = shown();
    QTest::mouseClick(parts->keepExtremesButton(), Qt::LeftButton);
    ASSERT_TRUE(parts->simulatingExtremes());
    EXPECT_FALSE(parts->keepExtremesButton()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([parts] { return !parts->simulatingExtremes(); }, 30000));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    const std::vector<ReferenceTrace>& references = window->session().shown().references();
    ASSERT_EQ(references.size(), 2u);
    // The fastest corner: C and R at their lowest; the slowest at their highest. Rs = 0 either way.
    EXPECT_DOUBLE_EQ(references[0].run->C, circuit.C * 0.95);
    EXPECT_DOUBLE_EQ(references[0].run->R, circuit.R * 0.99);
    EXPECT_DOUBLE_EQ(references[1].run->C, circuit.C * 1.05);
    EXPECT_DOUBLE_EQ(references[1].run->R, circuit.R * 1.01);
    for (const ReferenceTrace& reference : references) {
        EXPECT_EQ(reference.run->N, circuit.N);
        EXPECT_EQ(reference.run->NI, circuit.NI);
        EXPECT_EQ(reference.run->E, circuit.E);
        // The texts it keeps give its circuit back, bit for bit.
        CircuitState read;
        ASSERT_EQ(
            ReadVerificationFields(
                read, ViewsOf(reference.run->fieldTexts), [](std::string_view) {}, [](VerificationField) {})
                .status,
            VerificationStatus::Accepted);
        EXPECT_EQ(read.C, reference.run->C);
        EXPECT_EQ(read.R, reference.run->R);
    }
    EXPECT_EQ(form2()->plotView()->references().size(), 2u);  // on the plot
    EXPECT_TRUE(parts->extremesLabel()->text().contains("(discesa 9,53 % di ton)"))
        << parts->extremesLabel()->text().toStdString();
    EXPECT_TRUE(parts->extremesLabel()->text().contains("(discesa 10,74 % di ton)"));

    // With three places taken it says so and keeps none, before any run.
    ASSERT_TRUE(form2()->plotView()->keepAsReference());
    QTest::mouseClick(parts->keepExtremesButton(), Qt::LeftButton);
    EXPECT_FALSE(parts->simulatingExtremes());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("I posti dei riferimenti sono 4 e ne sono occupati 3"))
        << messages[0].toStdString();
    EXPECT_EQ(window->session().shown().references().size(), 3u);

    // Esc stops them: none kept.
    form2()->plotView()->removeReferences();
    window->session().typeVerification(VerificationField::SampleCount, "100000");
    window->session().typeVerification(VerificationField::SimulatedPeriods, "5000");
    window->session().typeVerification(VerificationField::Capacitance, "2.2E+05");
    EXPECT_TRUE(parts->keepExtremesButton()->isEnabled());
    EXPECT_TRUE(parts->keepExtremesButton()->isVisible());
    QTest::mouseClick(parts->keepExtremesButton(), Qt::LeftButton);
    ASSERT_TRUE(parts->simulatingExtremes())
        << messages.join(" | ").toStdString() << parts->extremesLabel()->text().toStdString();
    QTest::keyClick(parts, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([parts] { return !parts->simulatingExtremes(); }, 30000));
    EXPECT_TRUE(window->session().shown().references().empty());
    EXPECT_EQ(parts->extremesLabel()->text(), "Estremi fermati: nessuno è stato tenuto.");
    EXPECT_EQ(messages.size(), 1);
}

// With no run shown there is nothing to stand beside: it says so.
TEST_F(PartsWindowTest, TheExtremesNeedARunShown) {
    click("Command3");
    click("Command1");
    window->openParts();
    PartsWindow* parts = window->partsWindow();
    ASSERT_NE(parts, nullptr);
    QTest::mouseClick(parts->keepExtremesButton(), Qt::LeftButton);
    EXPECT_FALSE(parts->simulatingExtremes());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Tieni gli estremi li mette accanto alla forma d'onda mostrata"));
}

// Its results go out as data in both dialects and as a picture, through the dialogs and safe
// writes, and into the figures' caption while shown for the circuit drawn.
TEST_F(PartsWindowTest, TheResultsGoOutAsDataPictureAndCaption) {
    RunExample({{"Text10", "2.2E-01"}});
    PartsWindow* parts = open();
    ASSERT_NE(parts, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([parts] { return !parts->drawing(); }, 20000));
    ASSERT_TRUE(parts->report().values && parts->report().tolerances && parts->report().tolerances->draws);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    FileRequest asked;
    QString path;
    QString filter;
    SetFileChooserForTesting([&](QWidget*, const FileRequest& request) {
        asked = request;
        return FileChoice{path, filter};
    });
    const auto read = [](const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    // Data: the dialog offers both dialects, and the file is the report's, its date line aside.
    path = folder.filePath("parti.csv");
    parts->exportAction()->trigger();
    ASSERT_EQ(asked.filters.size(), 2) << asked.filters.join(" | ").toStdString();
    EXPECT_TRUE(asked.suggested.endsWith("vantelio-componenti-e-tolleranze.csv"));
    const QStringList filters = asked.filters;
    for (const bool spreadsheet : {false, true}) {
        path = folder.filePath(spreadsheet ? "parti-foglio.csv" : "parti.csv");
        filter = filters[spreadsheet ? 1 : 0];
        parts->exportAction()->trigger();
        const QByteArray written = read(path);
        const std::string expected = PartsCsv(parts->report(), "PROGRAMMA", "DATA",
                                              spreadsheet ? CsvDialect::Spreadsheet : CsvDialect::Plain);
        QList<QByteArray> lines = written.split('\n');
        QList<QByteArray> wanted = QByteArray::fromStdString(expected).split('\n');
        ASSERT_EQ(lines.size(), wanted.size());
        for (int k = 0; k < lines.size(); ++k) {
            if (k == 0) {
                EXPECT_TRUE(lines[k].startsWith("# Vantelio ")) << lines[k].toStdString();
            } else if (!wanted[k].startsWith("# data: ")) {
                EXPECT_EQ(lines[k], wanted[k]) << k;
            }
        }
        EXPECT_EQ(written.contains("E24;C;2e-10;F;"), spreadsheet);
        EXPECT_EQ(written.contains("E24,C,2e-10,F,"), !spreadsheet);
    }
    // A picture: PNG, and SVG whose text is the report's.
    path = folder.filePath("parti.png");
    filter.clear();
    parts->savePictureAction()->trigger();
    const QImage picture(path);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GE(picture.width(), 1600);
    int bars = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            bars += picture.pixelColor(x, y) == HistogramView::kBar ? 1 : 0;
        }
    }
    EXPECT_GT(bars, 1000);
    path = folder.filePath("parti.svg");
    parts->savePictureAction()->trigger();
    const QByteArray svg = read(path);
    EXPECT_TRUE(svg.contains("Tolleranze dei componenti")) << svg.left(300).toStdString();
    EXPECT_TRUE(svg.contains("obiettivo rispettato") || svg.contains("rispettato"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    SetFileChooserForTesting({});

    // The caption: while shown, for the circuit drawn; not once hidden, nor for another circuit.
    const auto caption = [this] { return form2()->figure().notes.join(" / "); };
    EXPECT_TRUE(
        caption().contains(QString::fromUtf8("Tolleranze dei componenti: C \u00b15,00 %, R \u00b11,00 %")))
        << caption().toStdString();
    EXPECT_TRUE(caption().contains("caso peggiore: discesa da 9,53 % a 10,74 % di ton"));
    EXPECT_TRUE(caption().contains("Monte Carlo di 100000 circuiti (seme 1): il "));
    parts->hide();
    EXPECT_FALSE(caption().contains("Tolleranze dei componenti"));
    parts->show();
    EXPECT_TRUE(caption().contains("Tolleranze dei componenti"));
    window->session().typeVerification(VerificationField::Capacitance, "2.0E-01");
    EXPECT_FALSE(caption().contains("Tolleranze dei componenti")) << "the run drawn is another circuit";
    ASSERT_TRUE(QTest::qWaitFor([parts] { return !parts->drawing(); }, 20000));
}

// A screen reader finds every field by its label and every result with its figures: walking
// the window's accessibility tree gives the labels as names and the figures in descriptions.
TEST_F(PartsWindowTest, AScreenReaderReadsEveryFieldAndFigure) {
    RunExample({{"Text10", "2.2E-01"}});
    PartsWindow* parts = open();
    ASSERT_NE(parts, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([parts] { return !parts->drawing(); }, 20000));
    const testing::AccessibilityWalk walk(parts);
    const auto described = [&](const QString& name, const QString& figure) {
        return walk.described(name, figure);
    };
    const auto named = [&](const QString& name) { return walk.named(name); };
    // Each field's name is the label beside it.
    for (const QLabel* label : parts->findChildren<QLabel*>()) {
        if (label->text().startsWith("Tolleranza di ") || label->text() == "Estrazioni" ||
            label->text() == "Seme" || label->text() == "Distribuzione") {
            EXPECT_TRUE(named(label->text())) << label->text().toStdString();
        }
    }
    for (const char* series : {"E6", "E12", "E24", "E48", "E96", "E192"}) {
        EXPECT_TRUE(named(series)) << series;
    }
    // The table's cells by their column, with their figures.
    EXPECT_TRUE(described("Discesa (soluzione esatta)", "9,21 % di ton"));
    EXPECT_TRUE(described("Discesa (soluzione esatta)", "10,13 % di ton"));
    EXPECT_TRUE(described("Esito", "obiettivo rispettato"));
    EXPECT_TRUE(described("Risalita (soluzione esatta)", "% di toff"));
    EXPECT_TRUE(described("Valore", "2,00E-01 nF"));
    // The results.
    EXPECT_TRUE(described("Caso peggiore", "discesa da 9,53 % a 10,74 % di ton"));
    EXPECT_TRUE(described("Monte Carlo", "rispetta l'obiettivo"));
    EXPECT_TRUE(described("Coppia E12 in parallelo", "1,50E-01 nF + 6,80E-02 nF"));
    EXPECT_TRUE(described("Obiettivo", "entro il 10,00 % di ton"));
    EXPECT_TRUE(described("Istogramma della discesa", "100000 circuiti in 50 classi"));
}

// A tolerance is read with a dot in any locale, as the other fields are: "2.5" is 2.5 % also
// where the C library's numbers take a comma.
TEST_F(PartsWindowTest, ATolerancesDotIsADotInEveryLocale) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "it_IT.UTF-8") == nullptr) {
        GTEST_SKIP() << "no it_IT.UTF-8 locale";
    }
    RunExample({{"Text10", "2.2E-01"}});
    PartsWindow* parts = open();
    ASSERT_NE(parts, nullptr);
    parts->toleranceField(0)->setText("2.5");
    parts->toleranceField(1)->setText("0");
    EXPECT_TRUE(parts->problemLabel()->text().isEmpty()) << parts->problemLabel()->text().toStdString();
    ASSERT_TRUE(parts->report().tolerances);
    EXPECT_EQ(parts->report().tolerances->tolerances.c, 0.025);
    parts->toleranceField(0)->setText("2,5");
    EXPECT_FALSE(parts->problemLabel()->text().isEmpty());
    std::setlocale(LC_NUMERIC, before.c_str());
    ASSERT_TRUE(QTest::qWaitFor([parts] { return !parts->drawing(); }, 20000));
}

// The questions are the session's and the project's: saved, closed, opened, they are back.
TEST_F(PartsWindowTest, TheProjectKeepsTheQuestions) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("parti.vantelio");
    SetFileChooserForTesting([&](QWidget*, const FileRequest&) { return FileChoice{path, {}}; });
    RunExample();
    PartsWindow* parts = open();
    ASSERT_NE(parts, nullptr);
    parts->toleranceField(0)->setText("7");
    parts->seriesBox(Series::E96)->setChecked(true);
    parts->spreadBox()->setCurrentIndex(1);
    parts->seedField()->setText("42");
    EXPECT_EQ(window->session().parts().tolerances[0], "7");
    ASSERT_TRUE(window->projects().saveAs());

    window.reset();
    QApplication::processEvents();
    window = std::make_unique<MainWindow>(state);
    ASSERT_TRUE(window->projects().openPath(path));
    ASSERT_TRUE(QTest::qWaitFor([this] { return form2() != nullptr && form2()->run() != nullptr; }, 10000));
    parts = open();
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->toleranceField(0)->text(), "7");
    EXPECT_TRUE(parts->seriesBox(Series::E96)->isChecked());
    EXPECT_EQ(parts->spreadBox()->currentIndex(), 1);
    EXPECT_EQ(parts->seedField()->text(), "42");
    EXPECT_GE(row("E96", "C", "2,15E-01 nF"), 0);
    // "Nuovo": the defaults again.
    SetSaveQuestionHandler([](const QString&) { return SaveAnswer::Discard; });
    window->projects().newProject();
    SetSaveQuestionHandler({});
    EXPECT_EQ(parts->toleranceField(0)->text(), "5");
    EXPECT_FALSE(parts->seriesBox(Series::E96)->isChecked());
    SetFileChooserForTesting({});
}

}  // namespace
}  // namespace vantelio
