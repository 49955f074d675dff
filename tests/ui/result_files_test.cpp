// What leaves the waveform window: the data file read back bit for bit, the figure as PNG,
// SVG and PDF, the clipboard, the actions' states, and writes that fail without leaving
// anything behind.

#include <sys/stat.h>
#include <unistd.h>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <charconv>
#include <fstream>
#include <functional>

#include "circuits.h"
#include "core/text/samples_csv.h"
#include "gui_fixture.h"
#include "plot/plot_mapping.h"
#include "ui/common/look.h"
#include "ui/common/result_files.h"
#include "ui/waveform/exact_figures.h"
#include "ui/waveform/measurement_panel.h"
#include "ui/waveform/plot_area.h"
#include "ui/waveform/plot_view.h"
#include "ui/waveform/read_out_panel.h"
#include "ui/waveform/waveform_actions.h"
#include "ui/waveform/waveform_window.h"

namespace vantelio {
namespace {

using testing::SameBits;

class ResultFilesTest : public testing::MainWindowTest {
  protected:
    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);
        MainWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        SetFileChooserForTesting([this](QWidget*, const FileRequest& request) {
            requests.push_back(request);
            return FileChoice{chosen, chosenFilter};
        });
    }
    void TearDown() override {
        SetFileChooserForTesting({});
        MainWindowTest::TearDown();
    }
    // The example's run, which must open the waveform window.
    void RunExample(std::initializer_list<std::pair<const char*, QString>> changes = {}) {
        MainWindowTest::RunExample(changes);
        ASSERT_NE(form2(), nullptr);
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    QStringList filesIn(const QString& dir) const { return QDir(dir).entryList(QDir::Files | QDir::Hidden); }

    // Reads a data file back and compares every value with the run shown, bit for bit; the
    // spreadsheet dialect is read back as such a program reads it, ";" between fields and a
    // decimal comma.
    void ExpectTheSamplesOfTheState(const QString& file, bool spreadsheet = false) {
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray content = in.readAll();
        if (spreadsheet) {
            for (const QByteArray& line : content.split('\n')) {
                if (line.startsWith("# ") && line.contains(" = ")) {
                    EXPECT_FALSE(line.mid(line.indexOf(" = ")).contains('.')) << line.toStdString();
                }
            }
            ASSERT_TRUE(content.contains("\r\nj;t [s];Vi [V];Vc [V];Vo [V]\r\n"));
            ASSERT_FALSE(content.mid(content.indexOf("\r\nj;")).contains(".")) << "a decimal dot";
            content.replace(',', '.').replace(';', ',');
        }
        const QList<QByteArray> lines = content.split('\n');
        int k = 0;
        while (k < lines.size() && lines[k].startsWith('#')) {
            ++k;
        }
        EXPECT_TRUE(lines[0].startsWith("# Vantelio "));
        EXPECT_TRUE(lines.join('\n').contains("# Dt [s] = "));
        ASSERT_LT(k, lines.size());
        EXPECT_EQ(lines[k],
                  QByteArray(kCsvColumns.data(), static_cast<qsizetype>(kCsvColumns.size())) + "\r");
        std::int64_t j = 0;
        for (++k; k < lines.size() && !lines[k].isEmpty(); ++k) {
            ++j;
            const QList<QByteArray> fields = lines[k].trimmed().split(',');
            ASSERT_EQ(fields.size(), 5) << k;
            double values[4];
            std::int64_t index = 0;
            std::from_chars(fields[0].constData(), fields[0].constData() + fields[0].size(), index);
            ASSERT_EQ(index, j);
            for (int f = 0; f < 4; ++f) {
                const QByteArray& t = fields[f + 1];
                ASSERT_EQ(std::from_chars(t.constData(), t.constData() + t.size(), values[f]).ec,
                          std::errc());
            }
            const auto s = static_cast<std::size_t>(j);
            ASSERT_TRUE(SameBits(values[0], static_cast<double>(j) * shown().Dt)) << j;
            ASSERT_TRUE(SameBits(values[1], shown().Vi[s])) << j;
            ASSERT_TRUE(SameBits(values[2], shown().Vc[s])) << j;
            ASSERT_TRUE(SameBits(values[3], shown().Vo[s])) << j;
        }
        EXPECT_EQ(j, shown().N);
    }

    QTemporaryDir folder;
    QString chosen;
    QString chosenFilter;
    std::vector<FileRequest> requests;
};

TEST_F(ResultFilesTest, TheDataFileReadsBackBitForBit) {
    const struct {
        const char* name;
        std::initializer_list<std::pair<const char*, QString>> changes;
    } cases[] = {
        {"example", {}},
        {"N = 1", {{"Text13", "1"}, {"Text8", "70"}}},
        {"N x D halfway", {{"Text13", "1001"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunExample(c.changes);
        ASSERT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
        ASSERT_TRUE(form2()->actions()->exportData()->isEnabled());
        for (const bool spreadsheet : {false, true}) {
            chosen = path(QStringLiteral("samples-%1-%2.csv").arg(state.N).arg(spreadsheet));
            chosenFilter = spreadsheet ? "CSV per fogli di calcolo (;) (*.csv)" : "Dati CSV (*.csv)";
            form2()->actions()->exportData()->trigger();
            ASSERT_TRUE(QFileInfo::exists(chosen));
            ExpectTheSamplesOfTheState(chosen, spreadsheet);
        }
    }
    // The dialog starts where the last file went, with the default name. That folder is kept in
    // this process's own settings, never in a file other test processes share.
    EXPECT_FALSE(QSettings(QStringLiteral("Vantelio"), QStringLiteral("Vantelio"))
                     .fileName()
                     .startsWith(QDir::homePath()));
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests.back().suggested, path("vantelio-forme-d-onda.csv"));
    EXPECT_EQ(requests.back().filters,
              (QStringList{"Dati CSV (*.csv)", "CSV per fogli di calcolo (;) (*.csv)"}));
    // A stopped run has nothing to export.
    type("Text8", "0.1");
    click("Command2");
    ASSERT_EQ(messages.size(), 1);
    for (QAction* action : {form2()->actions()->copy(), form2()->actions()->save(),
                            form2()->actions()->exportData(), form2()->actions()->print()}) {
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    }
}

TEST_F(ResultFilesTest, ActionsInTheContextMenuWaitForACompletedRun) {
    RunExample();
    EXPECT_TRUE(form2()->actions()->save()->isEnabled());
    // During a run the actions wait.
    type("Text10", "1e7");
    type("Text15", "1000000");
    QTest::mouseClick(window->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    ASSERT_TRUE(window->verification().inProgress());
    EXPECT_FALSE(form2()->actions()->save()->isEnabled());
    window->verification().cancel();
    ASSERT_TRUE(testing::FinishRun(window->verification()));
    EXPECT_TRUE(form2()->actions()->save()->isEnabled());  // a cancelled run leaves the run before it
    type("Text10", "2.171E-01");
    type("Text15", "1000");
    click("Command2");
    QStringList texts;
    for (QAction* action : form2()->plotArea()->actions()) {
        texts << action->text();
        // Every action but "Rimuovi riferimenti", which has no reference to remove yet.
        EXPECT_EQ(action->isEnabled(), action != form2()->actions()->removeReferences())
            << texts.back().toStdString();
    }
    // Then the main window's "File" and "Finestra", as in every window.
    // Each with its mnemonic.
    QStringList spoken;
    for (const QString& text : texts) {
        spoken << Spoken(text);
        EXPECT_TRUE(text.isEmpty() || text.contains(QLatin1Char('&'))) << text.toStdString();
    }
    EXPECT_EQ(spoken,
              (QStringList{"Copia immagine", "Salva immagine...", "Esporta dati...", "Stampa...", "",
                           "Tieni come riferimento", "Rimuovi riferimenti", "", "Curva di progetto...", "",
                           "Relazione...", "Stampa relazione...", "", "File", "Finestra"}));
    EXPECT_EQ(form2()->plotArea()->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_EQ(form2()->actions()->copy()->shortcut(), QKeySequence("Ctrl+C"));
    EXPECT_EQ(form2()->actions()->save()->shortcut(), QKeySequence("Ctrl+Alt+S"));
    EXPECT_EQ(form2()->actions()->exportData()->shortcut(), QKeySequence("Ctrl+E"));
    EXPECT_EQ(form2()->actions()->print()->shortcut(), QKeySequence("Ctrl+P"));
    // "Copia immagine" puts a PNG into the clipboard.
    form2()->actions()->copy()->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat("image/png"));
    EXPECT_EQ(QImage::fromData(data->data("image/png")).size(), FigureSize(form2()->figure()));
}

TEST_F(ResultFilesTest, TheFigureAsPngSvgAndPdf) {
    RunExample({{"Text14", "1"}});  // one period: 999 segments of each trace
    const FigureSource source = form2()->figure();
    const QSize plot = source.plotPixels * 2;
    // The format follows the filter, or the extension.
    for (const auto& [name, filter] :
         {std::pair{"figure.png", "Immagine PNG (*.png)"}, std::pair{"figure.svg", ""},
          std::pair{"figure.pdf", "Documento PDF (*.pdf)"}}) {
        chosen = path(name);
        chosenFilter = filter;
        form2()->actions()->save()->trigger();
    }
    EXPECT_EQ(requests.front().filters,
              (QStringList{"Immagine PNG (*.png)", "Disegno SVG (*.svg)", "Documento PDF (*.pdf)"}));
    EXPECT_TRUE(requests.front().suggested.endsWith("/vantelio-forme-d-onda.png"));
    EXPECT_TRUE(messages.isEmpty());

    // PNG: twice the plot's pixels and the caption band, in the exact trace colours.
    const QImage png(path("figure.png"));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.width(), plot.width());
    EXPECT_GT(png.height(), plot.height());
    int red = 0, blue = 0, caption = 0;
    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
            const QRgb p = png.pixel(x, y);
            red += p == qRgb(255, 0, 0) ? 1 : 0;
            blue += p == qRgb(0, 0, 255) ? 1 : 0;
            caption += y > plot.height() + 2 && qGray(p) < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(red, plot.width() + plot.height() / 2);  // the zero line, and the pulse with its edges
    EXPECT_GT(blue, plot.width() + plot.height() / 2);
    EXPECT_GT(caption, 200);  // the caption's text

    // SVG: well-formed XML, with the trace segments as paths at the drawn coordinates.
    QFile svgFile(path("figure.svg"));
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svgFile);
    QStringList strokes;
    QString stroke;
    QList<QString> viPoints;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("g") && xml.attributes().hasAttribute("stroke")) {
                stroke = xml.attributes().value("stroke").toString();
            }
            if (xml.name() == QLatin1String("polyline")) {
                strokes << stroke;
                if (stroke == "#ff0000") {
                    viPoints << xml.attributes().value("points").toString().simplified();
                }
            }
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Its real size, the pixels at 96 dpi, and the font it draws with, by its installed name.
    svgFile.seek(0);
    const QString svgText = QString::fromUtf8(svgFile.readAll());
    const QSize figure = FigureSize(source);
    const QRegularExpressionMatch size =
        QRegularExpression(R"re(<svg width="([0-9.]+)mm" height="([0-9.]+)mm")re").match(svgText);
    ASSERT_TRUE(size.hasMatch());
    EXPECT_NEAR(size.captured(1).toDouble(), figure.width() * 25.4 / 96, 0.5);
    EXPECT_NEAR(size.captured(2).toDouble(), figure.height() * 25.4 / 96, 0.5);
    QStringList families;
    for (const QRegularExpressionMatch& m :
         QRegularExpression(R"re(font-family="([^"]*)")re").globalMatch(svgText)) {
        if (!families.contains(m.captured(1))) {
            families << m.captured(1);
        }
    }
    const QString drawn = QFontInfo(WindowFont(FontRole::Plain)).family();
    EXPECT_EQ(families, QStringList{drawn});
    EXPECT_TRUE(QFontDatabase::families().contains(drawn)) << drawn.toStdString();
    EXPECT_GE(strokes.count("#ff0000"), 999);
    EXPECT_GE(strokes.count("#0000ff"), 999);
    const PlotGeometry g{plot.width(), plot.height()};
    const DevicePoint a =
        ToDevice(g, static_cast<float>(SegmentX1(1, 1, 1, shown().N)),
                 static_cast<float>(TraceY(BandOf(Trace::Vi), shown().Vi[1], shown().MaxVi)));
    const DevicePoint b =
        ToDevice(g, static_cast<float>(SegmentX2(1, 1, 1, shown().N)),
                 static_cast<float>(TraceY(BandOf(Trace::Vi), shown().Vi[2], shown().MaxVi)));
    const QString first =
        QStringLiteral("%1,%2 %3,%4").arg(a.x + 0.5).arg(a.y + 0.5).arg(b.x + 0.5).arg(b.y + 0.5);
    EXPECT_TRUE(viPoints.contains(first)) << first.toStdString() << " / " << viPoints.value(1).toStdString();

    // PDF: one A4 page within margins of 10 mm, the figure filling at least 90 % of the printable
    // width: landscape for a wide figure, portrait for a tall one.
    const QPageLayout page = FittedPageLayout(FigureSize(source));
    EXPECT_EQ(page.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(page.margins(QPageLayout::Millimeter), QMarginsF(10, 10, 10, 10));
    const QSizeF printable = page.paintRect(QPageLayout::Millimeter).size();
    const QSizeF fitted = QSizeF(FigureSize(source)).scaled(printable, Qt::KeepAspectRatio);
    EXPECT_GE(fitted.width(), 0.9 * printable.width());
    for (const QSize tall : {QSize(400, 1000), QSize(1000, 400)}) {
        const QPageLayout other = FittedPageLayout(tall);
        EXPECT_EQ(other.orientation(),
                  tall.width() > tall.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    // PDF: one page.
    QFile pdf(path("figure.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_EQ(QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page[^s]")), 1);
}

TEST_F(ResultFilesTest, FailedWritesSayWhyAndLeaveNothing) {
    RunExample();
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"a folder no one may write", "/proc/vantelio-forme-d-onda.csv"},
        {"a vanished folder", path("gone/vantelio-forme-d-onda.csv")},
        {"a name too long", path(QString(300, QLatin1Char('a')) + ".csv")},
        {"a device", "/dev/full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> failure = WriteSamples(c.path, shown());
        ASSERT_TRUE(failure.has_value());
        EXPECT_TRUE(failure->startsWith("Il file \"" + c.path + "\" non è stato scritto: "))
            << failure->toStdString();
        EXPECT_FALSE(QFileInfo(c.path).isFile());
        EXPECT_TRUE(WriteFigure(c.path, FigureFormat::Png, form2()->figure()).has_value());
    }
    struct stat device {};
    ASSERT_EQ(stat("/dev/full", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode));  // still the device
    EXPECT_TRUE(filesIn(folder.path()).isEmpty());
    // Through the action, the message is shown.
    chosen = "/proc/vantelio-forme-d-onda.csv";
    form2()->actions()->exportData()->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("/proc/vantelio-forme-d-onda.csv"));
}

// A full disk: a small file system of its own, where it can be mounted. Every format fails
// with the system's reason, leaves an existing file as it was, and leaves no file, whole,
// partial or temporary, behind.
TEST_F(ResultFilesTest, AFullDiskLeavesTheExistingFileAsItWas) {
    QTemporaryDir mount;
    ASSERT_TRUE(mount.isValid());
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=16k", "tmpfs", mount.path()}) != 0) {
        GTEST_SKIP() << "no small file system can be mounted here";
    }
    RunExample();  // about 90 kB of samples; figures of 60 kB and more
    const QString old = mount.filePath("vantelio-forme-d-onda.csv");
    {
        QFile before(old);
        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
        before.write("the file before\n");
    }
    const struct {
        const char* name;
        std::function<std::optional<QString>(const QString&)> write;
    } cases[] = {
        {"vantelio-forme-d-onda.csv", [this](const QString& file) { return WriteSamples(file, shown()); }},
        {"new.csv", [this](const QString& file) { return WriteSamples(file, shown()); }},
        {"new.png",
         [this](const QString& file) { return WriteFigure(file, FigureFormat::Png, form2()->figure()); }},
        {"new.svg",
         [this](const QString& file) { return WriteFigure(file, FigureFormat::Svg, form2()->figure()); }},
        {"new.pdf",
         [this](const QString& file) { return WriteFigure(file, FigureFormat::Pdf, form2()->figure()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = mount.filePath(c.name);
        const std::optional<QString> failure = c.write(file);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(*failure, "Il file \"" + file + "\" non è stato scritto: No space left on device.");
        EXPECT_EQ(filesIn(mount.path()), QStringList{"vantelio-forme-d-onda.csv"});
    }
    QFile kept(old);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the file before\n");
    kept.close();
    EXPECT_EQ(QProcess::execute("umount", {mount.path()}), 0);
}

// The name asked about is the name written: the dialog adds the chosen filter's extension to a
// name typed without one, before it asks about replacing a file of that name; after it nothing
// is added. A symbolic link, dangling or not, a device or a folder is refused, and its target
// stays as it was.
TEST_F(ResultFilesTest, TheNameAskedAboutIsTheNameWritten) {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    PrepareSaveDialog(dialog, {"Esporta dati",
                               path("vantelio-forme-d-onda.csv"),
                               {"Dati CSV (*.csv)", "CSV per fogli di calcolo (;) (*.csv)"}});
    dialog.selectFile(path("report"));
    EXPECT_EQ(dialog.selectedFiles(), QStringList{path("report.csv")});
    EXPECT_EQ(ChosenPath(dialog), path("report.csv"));
    // A device typed as the name is that device, which is then refused, not a new file beside it.
    dialog.selectFile("/dev/full");
    EXPECT_EQ(ChosenPath(dialog), "/dev/full");
    const std::optional<QString> refused = WriteBytes(ChosenPath(dialog), "x");
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->contains("non è un file ordinario")) << refused->toStdString();
    EXPECT_FALSE(QFileInfo::exists("/dev/full.csv"));
    QFileDialog figures;
    figures.setOption(QFileDialog::DontUseNativeDialog);
    PrepareSaveDialog(figures, {"Salva immagine",
                                path("vantelio-forme-d-onda.png"),
                                {"Immagine PNG (*.png)", "Disegno SVG (*.svg)", "Documento PDF (*.pdf)"}});
    figures.selectNameFilter("Disegno SVG (*.svg)");
    emit figures.filterSelected("Disegno SVG (*.svg)");
    figures.selectFile(path("report"));
    EXPECT_EQ(figures.selectedFiles(), QStringList{path("report.svg")});

    RunExample();
    chosen = path("report");
    chosenFilter = "Dati CSV (*.csv)";
    form2()->actions()->exportData()->trigger();
    EXPECT_TRUE(QFileInfo(path("report")).isFile());
    EXPECT_FALSE(QFileInfo::exists(path("report.csv")));

    {
        QFile target(path("target.csv"));
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        target.write("kept\n");
    }
    ASSERT_TRUE(QFile::link(path("target.csv"), path("link.csv")));
    ASSERT_TRUE(QFile::link(path("nowhere.csv"), path("dangling.csv")));
    for (const char* name : {"link.csv", "dangling.csv"}) {
        SCOPED_TRACE(name);
        messages.clear();
        chosen = path(name);
        form2()->actions()->exportData()->trigger();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("Il file \"" + chosen +
                                           "\" non è stato scritto: è un collegamento simbolico"))
            << messages[0].toStdString();
        EXPECT_TRUE(WriteFigure(chosen, FigureFormat::Png, form2()->figure()).has_value());
    }
    QFile target(path("target.csv"));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), "kept\n");
    EXPECT_FALSE(QFileInfo::exists(path("nowhere.csv")));
    EXPECT_TRUE(QFileInfo(path("link.csv")).isSymLink());
}

}  // namespace
}  // namespace vantelio

namespace vantelio {
namespace {

// The first dialog opens in the user's pictures folder (figures) or documents folder (data),
// the first of them that exists, never in the working directory; printing to a file suggests
// "Vantelio - forme d'onda reali.pdf" in the documents folder.
TEST_F(ResultFilesTest, DialogsStartInTheUsersFolders) {
    QSettings(QStringLiteral("Vantelio"), QStringLiteral("Vantelio")).remove("files");
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir(pictures).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(documents));
    RunExample();
    chosen.clear();  // the dialog is cancelled
    form2()->actions()->save()->trigger();
    form2()->actions()->exportData()->trigger();
    ASSERT_TRUE(QDir().mkpath(pictures));
    form2()->actions()->save()->trigger();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].suggested, documents + "/vantelio-forme-d-onda.png");  // no pictures folder
    EXPECT_EQ(requests[1].suggested, documents + "/vantelio-forme-d-onda.csv");
    EXPECT_EQ(requests[2].suggested, pictures + "/vantelio-forme-d-onda.png");

    QPrinter printer;
    QPrintDialog dialog(&printer);
    PreparePrintDialog(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Stampa");
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), documents + "/Vantelio - forme d'onda reali.pdf");
}

}  // namespace
}  // namespace vantelio

namespace vantelio {
namespace {

// A figure stands alone in a report: under the plot the times of its tick marks, in the caption
// the measurements, the verdict and the zoomed range; on paper a white plot.
TEST_F(ResultFilesTest, TheFigureCarriesTheNumbersAndTheMeasurements) {
    RunExample();
    form2()->setView({10, 20});
    const FigureSource source = form2()->figure();
    // With the exact solution shown, its figures too, a line each.
    EXPECT_EQ(
        source.notes,
        (QStringList{"Soglia: 10 % di E   Tempo di discesa: 4,98 usec = 9,97 % di ton   Tempo di risalita: "
                     "4,98 usec = 9,97 % di toff",
                     "obiettivo: 10,00 % di ton ; obiettivo rispettato ; entro un passo di campionamento: "
                     "\u00b10,20 % di ton",
                     "Tempo di discesa esatto: 5,00 usec = 10,00 % di ton",
                     "Tempo di risalita esatto: 5,00 usec = 10,00 % di toff",
                     "Scarto dalla soluzione esatta: 4,50E-01 V = 4,50 % di E; sotto l'1 % di E con N = 4952",
                     "Costante di tempo: tau = (R + Rs) x C = 2,17 usec ; Dt / tau = 0,046",
                     "C per l'obiettivo con Rs: 2,17E-01 nF", "mostrato da 100,00 a 200,00 usec"}));
    // Without it, the measurements alone.
    form2()->exactFigures()->exactCurveBox()->setChecked(false);
    EXPECT_EQ(form2()->figure().notes.size(), 3);
    form2()->exactFigures()->exactCurveBox()->setChecked(true);
    const QSize plot = source.plotPixels * kFigureScale;
    for (const FigureBackground background : {FigureBackground::Screen, FigureBackground::Paper}) {
        QImage image(FigureSize(source), QImage::Format_RGB32);
        QPainter painter(&image);
        PaintFigure(painter, source, background);
        painter.end();
        // Over the plot's upper edge, where no trace is: the background.
        EXPECT_EQ(QColor(image.pixel(plot.width() / 2, 3)),
                  background == FigureBackground::Screen ? QColor(255, 255, 192) : QColor(Qt::white));
        // The times under the plot: dark text in the band between the plot and the caption.
        int dark = 0;
        for (int y = plot.height() + 2; y < plot.height() + 30; ++y) {
            for (int x = 0; x < plot.width(); ++x) {
                dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
            }
        }
        EXPECT_GT(dark, 50);
    }
}

}  // namespace
}  // namespace vantelio

namespace vantelio {
namespace {

// The shortcuts work wherever the focus is: in "Soglia", Ctrl+E and Ctrl+Alt+S open their dialogs,
// and Ctrl+C copies the field's selection when it has one, the figure otherwise.
TEST_F(ResultFilesTest, ShortcutsWorkFromTheThresholdField) {
    RunExample();
    form2()->show();
    form2()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form2()));
    QLineEdit* threshold = form2()->measurements()->thresholdField();
    threshold->setFocus();
    threshold->deselect();
    chosen.clear();
    QTest::keyClick(threshold, Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.back().caption, "Esporta dati");
    QTest::keyClick(threshold, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests.back().caption, "Salva immagine");
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(threshold, Qt::Key_C, Qt::ControlModifier);
    ASSERT_NE(QGuiApplication::clipboard()->mimeData(), nullptr);
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasImage());
    threshold->selectAll();
    QTest::keyClick(threshold, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "10");
    EXPECT_EQ(threshold->text(), "10");  // the keys did not edit the field
}

}  // namespace
}  // namespace vantelio

namespace vantelio {
namespace {

// The process's resident memory in bytes.
std::uint64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

// An export takes buffers in proportion to its rows and gives them back: 150 exports of the
// example leave the program's resident size within 10 MB of what it was before them.
TEST_F(ResultFilesTest, ExportsLeaveTheMemoryAsItWas) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed memory for its own checks";
#endif
    RunExample();
    ASSERT_TRUE(!WriteSamples(path("warm.csv"), shown()).has_value());
    const std::uint64_t before = ResidentBytes();
    for (int k = 0; k < 150; ++k) {
        ASSERT_FALSE(WriteSamples(path("samples.csv"), shown()).has_value());
    }
    const std::uint64_t after = ResidentBytes();
    EXPECT_LT(after, before + (std::uint64_t{10} << 20)) << before << " -> " << after;
}

}  // namespace
}  // namespace vantelio
