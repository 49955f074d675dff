// The lab report: its pages read as text (pdftotext, where poppler's tools are installed), with
// embedded fonts on A4 pages; its table is the waveform window's figures; two reports of one
// design differ in their date alone; without a run it says so; bad targets get the program's
// messages and leave nothing behind; "Relazione..." writes where the dialog chose.

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/text/number_text.h"
#include "ui/common/save_dialog.h"
#include "ui/curve/design_curve_window.h"
#include "ui/parts/parts_window.h"
#include "ui/report/report_source.h"
#include "ui/waveform/comparison_strip.h"
#include "waveform_fixture.h"

namespace vantelio {
namespace {

const QDateTime kWhen(QDate(2027, 1, 4), QTime(9, 30));

// A poppler tool's output for a file; nothing where the tool is missing.
std::optional<QString> Poppler(const QString& tool, const QStringList& arguments) {
    if (QStandardPaths::findExecutable(tool).isEmpty()) {
        return std::nullopt;
    }
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF without its creation date, the one part of it that differs from one moment to the next.
QByteArray WithoutTheDate(QByteArray pdf) {
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[^)]*\\)"));
    return QString::fromLatin1(pdf).remove(date).toLatin1();
}

class ReportTest : public testing::WaveformWindowTest {
  protected:
    // The example, a reference of another C, and both cursors.
    void ExampleWithAReferenceAndCursors() {
        RunExample();
        type("Text10", "3.000E-01");
        click("Command2");
        form2()->actions()->keepReference()->trigger();
        type("Text10", "2.171E-01");
        click("Command2");
        form2()->plotView()->placeCursor(CursorName::A, 5);
        form2()->plotView()->placeCursor(CursorName::B, 10);
        ASSERT_TRUE(form2()->plotView()->cursorSample(CursorName::A));
    }
    ReportSource source() const { return CollectReport(window->session(), form2(), {}, kWhen); }
    QTemporaryDir dir;
};

TEST_F(ReportTest, TheExampleReadsAsTextOnA4PagesWithItsFontsEmbedded) {
    ExampleWithAReferenceAndCursors();
    const QString path = dir.filePath("relazione.pdf");
    ASSERT_EQ(WriteReport(path, source()), std::nullopt);
    const std::optional<QString> text = Poppler("pdftotext", {"-layout", path, "-"});
    if (!text) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    if (qEnvironmentVariableIsSet("VANTELIO_REPORT_COPY")) {
        QFile::copy(path, qEnvironmentVariable("VANTELIO_REPORT_COPY"));
    }
    for (const char* expected : {"Relazione: differenziatore RC passivo",
                                 "4 gennaio 2027, 09:30",
                                 "Progetto: non salvato",
                                 "Vi: E = 1.000E+01 V, f = 1.000E+01 kHz, D = 5.000E+01 %",
                                 "= 2.171E-01 nF",
                                 "1.000E+01 kohm",
                                 "obiettivo: 10,00 % di ton",
                                 "C = q x ton / (R x ln(100 / L))",
                                 "= 2,17E-01 nF",
                                 "Tempo di discesa misurato",
                                 "4,98 usec = 9,97 % di ton",
                                 "Tempo di discesa esatto",
                                 "5,00 usec = 10,00 % di ton",
                                 "obiettivo rispettato",
                                 "Tolleranza della misura",
                                 "Scarto dalla soluzione esatta",
                                 "4,50E-01 V = 4,50 % di E",
                                 "tau = (R + Rs) x C = 2,17 usec",
                                 "Dt / tau",
                                 "0,046",
                                 "Riferimento: C = 3,00E-01 nF",
                                 "Cursori",
                                 "Primo fronte di discesa",
                                 "Pagina 1 di"}) {
        EXPECT_TRUE(text->contains(QString::fromUtf8(expected))) << expected;
    }
    EXPECT_TRUE(text->contains(QRegularExpression(QStringLiteral("Vantelio \\d"))));
    // Every page numbered, of the same count.
    const QString info = Poppler("pdfinfo", {path}).value_or(QString());
    const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    EXPECT_GE(pages, 2);
    EXPECT_TRUE(text->contains(QStringLiteral("Pagina %1 di %1").arg(pages)));
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    // Every font embedded: pdffonts' column "emb" says yes on each row under its rule.
    const QStringList fonts = Poppler("pdffonts", {path}).value_or(QString()).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(fonts.size(), 3);
    for (const QString& row : fonts.mid(2)) {
        EXPECT_TRUE(
            row.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+"))))
            << row.toStdString();
    }
}

TEST_F(ReportTest, TheTableIsTheFiguresTheWindowShows) {
    RunExample();
    const ReportSource report = source();
    const auto row = [&](const std::string& name) {
        for (const ReportRow& r : report.figures) {
            if (r.name == name) {
                return QString::fromStdString(r.text);
            }
        }
        return QString();
    };
    const auto figure = [&](int k) { return form2()->exactFigures()->figure(k)->accessibleDescription(); };
    EXPECT_EQ(row("Tempo di discesa misurato"), fall());
    EXPECT_EQ(row("Tempo di risalita misurato"), rise());
    EXPECT_EQ(row("Tempo di discesa esatto"), figure(0));
    EXPECT_EQ(row("Tempo di risalita esatto"), figure(1));
    EXPECT_EQ(row("Esito"), form2()->measurements()->fallVerdictLabel()->text());
    EXPECT_EQ(row("Obiettivo"), form2()->measurements()->fallTargetLabel()->text());
    EXPECT_EQ(row("Tolleranza della misura"), form2()->measurements()->fallToleranceLabel()->text());
    EXPECT_TRUE(figure(2).startsWith(row("Scarto dalla soluzione esatta"))) << figure(2).toStdString();
    EXPECT_TRUE(figure(3).startsWith(row("Costante di tempo"))) << figure(3).toStdString();
    EXPECT_TRUE(figure(3).endsWith("Dt / tau = " + row("Dt / tau"))) << figure(3).toStdString();
    // At the window's level, which the table names.
    form2()->measurements()->thresholdField()->setText("20");
    QTest::keyClick(form2()->measurements()->thresholdField(), Qt::Key_Return);
    const ReportSource atTwenty = source();
    EXPECT_EQ(atTwenty.figures.front().text, "20,00 % di E");
    EXPECT_EQ(QString::fromStdString(atTwenty.figures[1].text), fall());
    // The design's equation with its numbers: 10 % of ton = 50 usec over R ln 10.
    const std::vector<std::string> equation =
        DesignEquationLines(*window->session().goal(), "2,17E-01", DecimalSeparator());
    EXPECT_EQ(equation.back(), "C = 10,00 % x 50,00 usec / (1,00E+01 kohm x ln(100 / 10,00)) = 2,17E-01 nF");
}

// The design's table is the design of the last "Calcola C", which the goal and the equation come
// from, also after a design field was typed over.
TEST_F(ReportTest, TheDesignIsTheLastCalcolaC) {
    RunExample();
    const std::array<QString, kDesignFieldCount> example = {"10", "50", "10", "10", "10", "10"};
    EXPECT_EQ(source().design, example);
    type("Text1", "20");
    const ReportSource typedOver = source();
    EXPECT_EQ(typedOver.design, example);
    click("Command1");
    EXPECT_EQ(source().design[0], "20");
}

// From a zoomed view, the report's first figure shows the whole axis, the cursors where the whole
// view puts them, and no zoomed range.
TEST_F(ReportTest, TheWholeFigureFromAZoomedView) {
    RunExample();
    form2()->setView(TimeView{20, 40});
    form2()->plotView()->placeCursor(CursorName::A, 50);
    QApplication::processEvents();
    const ReportSource zoomed = source();
    ASSERT_TRUE(zoomed.figure);
    EXPECT_TRUE(zoomed.figure->view.whole());
    EXPECT_EQ(zoomed.figure->extrema, nullptr);
    EXPECT_FALSE(zoomed.figure->notes.join('|').contains("mostrato"));
    ASSERT_EQ(zoomed.figure->marks.size(), 1u);
    form2()->setView(TimeView{});
    QApplication::processEvents();
    const FigureSource whole = form2()->figure();
    ASSERT_EQ(whole.marks.size(), 1u);
    EXPECT_NEAR(zoomed.figure->marks[0].across, whole.marks[0].across, 1e-9);
    EXPECT_NEAR(zoomed.figure->marks[0].across, 30, 0.5);
}

TEST_F(ReportTest, TwoReportsOfOneDesignDifferInTheirDateAlone) {
    ExampleWithAReferenceAndCursors();
    const std::optional<QByteArray> first = ReportPdf(source());
    const std::optional<QByteArray> second = ReportPdf(source());
    ASSERT_TRUE(first && second);
    EXPECT_GT(first->size(), 10000);
    EXPECT_EQ(WithoutTheDate(*first), WithoutTheDate(*second));
    // The figures are vectors: the whole report is far smaller than its pictures as pixels.
    EXPECT_LT(first->size(), 3 * 1024 * 1024);
}

// With the parts' results and a design curve computed, their lines are in the report.
TEST_F(ReportTest, ThePartsAndTheCurveWhereComputed) {
    RunExample({{"Text10", "2.2E-01"}});
    window->openParts();
    PartsWindow* parts = window->partsWindow();
    ASSERT_NE(parts, nullptr);
    QSignalSpy drawn(parts, &PartsWindow::drawsFinished);
    parts->drawsField()->setText("1000");
    QTest::mouseClick(parts->calculateButton(), Qt::LeftButton);
    ASSERT_TRUE(drawn.wait(20000));
    form2()->actions()->designCurve()->trigger();
    DesignCurveWindow* curve = window->verification().designCurveWindow();
    ASSERT_NE(curve, nullptr);
    QSignalSpy swept(&window->session(), &Session::curveFinished);
    curve->pointsField()->setText("8");
    curve->calculate();
    ASSERT_TRUE(swept.wait(20000));
    const ReportSource report = source();
    const QString partsText = report.parts.join(" | ");
    EXPECT_TRUE(partsText.contains("E12 C = 2,20E-01 nF: discesa 10,13 % di ton")) << partsText.toStdString();
    EXPECT_TRUE(partsText.contains("caso peggiore: discesa da")) << partsText.toStdString();
    EXPECT_TRUE(partsText.contains("Monte Carlo di 1000 circuiti")) << partsText.toStdString();
    ASSERT_EQ(report.curve.size(), 2);
    EXPECT_TRUE(report.curve[0].startsWith("8 punti da C = ")) << report.curve[0].toStdString();
    EXPECT_TRUE(report.curve[1].startsWith("obiettivo raggiunto per C = ")) << report.curve[1].toStdString();
    const QString path = dir.filePath("completa.pdf");
    ASSERT_EQ(WriteReport(path, report), std::nullopt);
    if (const std::optional<QString> text = Poppler("pdftotext", {path, "-"})) {
        EXPECT_TRUE(text->contains("Componenti standard e tolleranze"));
        EXPECT_TRUE(text->contains("Curva di progetto"));
        EXPECT_TRUE(text->contains("obiettivo raggiunto per C = "));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// "Stampa relazione..." paints the same pages on a printer (here one that prints to a file).
TEST_F(ReportTest, ThePrinterGetsTheSamePages) {
    ExampleWithAReferenceAndCursors();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("stampa.pdf"));
    printer.setPageLayout(ReportPageLayout());
    const int printed = PaintReport(printer, source());
    QPdfWriter writer(dir.filePath("scritta.pdf"));
    writer.setPageLayout(ReportPageLayout());
    EXPECT_EQ(printed, PaintReport(writer, source()));
    EXPECT_GE(printed, 2);
}

TEST_F(ReportTest, WithoutARunItSaysSoAndGivesWhatExists) {
    click("Command3");
    click("Command1");
    const ReportSource report = CollectReport(window->session(), nullptr, "/home/u/filtro.vantelio", kWhen);
    EXPECT_FALSE(report.figure);
    EXPECT_TRUE(report.figures.empty());
    const QString path = dir.filePath("senza-grafici.pdf");
    ASSERT_EQ(WriteReport(path, report), std::nullopt);
    const std::optional<QString> text = Poppler("pdftotext", {path, "-"});
    if (!text) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    EXPECT_TRUE(text->contains("Progetto: filtro.vantelio"));
    EXPECT_TRUE(text->contains("Nessuna simulazione mostrata"));
    EXPECT_TRUE(text->contains("obiettivo: 10,00 % di ton"));
    EXPECT_TRUE(text->contains("Pagina 1 di 1"));
}

// A link, a read-only folder and a missing one: the program's sentences, and the folder as it was.
TEST_F(ReportTest, BadTargetsAreRefusedAndLeaveNothing) {
    RunExample();
    const ReportSource report = source();
    const QString target = dir.filePath("vero.pdf");
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    const QString link = dir.filePath("collegamento.pdf");
    ASSERT_TRUE(QFile::link(target, link));
    const std::optional<QString> refused = WriteReport(link, report);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->startsWith("Il file")) << refused->toStdString();
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "kept");

    const QString locked = dir.filePath("sola-lettura");
    ASSERT_TRUE(QDir().mkdir(locked));
    ASSERT_EQ(chmod(locked.toLocal8Bit().constData(), 0555), 0);
    if (access(locked.toLocal8Bit().constData(), W_OK) != 0) {  // not as root
        const std::optional<QString> failure = WriteReport(locked + "/relazione.pdf", report);
        ASSERT_TRUE(failure);
        EXPECT_TRUE(failure->startsWith("Il file")) << failure->toStdString();
        EXPECT_TRUE(QDir(locked).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
    }
    chmod(locked.toLocal8Bit().constData(), 0755);
    EXPECT_TRUE(WriteReport(dir.filePath("manca/relazione.pdf"), report));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).size(), 3)
        << QDir(dir.path())
               .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden)
               .join(' ')
               .toStdString();
    EXPECT_TRUE(messages.isEmpty());
}

// "Relazione..." in File and in the plot's menu, Ctrl+Shift+P; the dialog opens on Documents
// with a PDF name, and the file is written where it chose.
TEST_F(ReportTest, RelazioneWritesWhereTheDialogChose) {
    RunExample();
    QStringList captions;
    const QString chosen = dir.filePath("scelta.pdf");
    SetFileChooserForTesting([&](QWidget*, const FileRequest& request) {
        captions << request.caption + " " + QFileInfo(request.suggested).fileName();
        return FileChoice{chosen, request.filters.value(0)};
    });
    QAction* report = nullptr;
    QAction* print = nullptr;
    for (QAction* action : form2()->plotArea()->actions()) {
        if (Spoken(action->text()) == "Relazione...") {
            report = action;
        } else if (Spoken(action->text()) == "Stampa relazione...") {
            print = action;
        }
    }
    ASSERT_NE(report, nullptr);
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(report->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    EXPECT_TRUE(print->shortcut().isEmpty());
    EXPECT_TRUE(window->findChildren<QAction*>().contains(report));
    report->trigger();
    SetFileChooserForTesting({});
    EXPECT_EQ(captions, QStringList{"Relazione vantelio-relazione.pdf"});
    QFile written(chosen);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("%PDF-"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

}  // namespace
}  // namespace vantelio
