/*
 * Saves, exports, copies and prints the results of a run. SaveFigure and ExportSamples ask for a
 * path, complete its extension, remember its folder and hand over to WriteFigure or WriteSamples,
 * which show no message boxes and return a sentence on failure. Both writers go through QSaveFile,
 * so a file already at the path is replaced only by a successful commit() at the end. PrintFigure
 * shares the scaling to the page with the PDF branch, and CopyFigure puts the figure on the
 * clipboard without a file.
 */
#include "ui/result_files.h"

#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLineEdit>
#include <QMimeData>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "core/samples_csv.h"
#include "ui/message_box.h"

namespace vantelio {
namespace {

constexpr char kFolderKey[] = "files/lastFolder";
// The rows one thread formats into one block; with 4 threads a batch is 262144 rows.
constexpr std::int64_t kRowsPerWrite = 65536;

// The filter texts also identify the user's choice: FormatOf and ExportSamples compare the
// returned filter with them, so the dialogs must offer these same constants.
const QString kPngFilter = QStringLiteral("Immagine PNG (*.png)");
const QString kSvgFilter = QStringLiteral("Disegno SVG (*.svg)");
const QString kPdfFilter = QStringLiteral("Documento PDF (*.pdf)");
const QString kCsvFilter = QStringLiteral("Dati CSV (*.csv)");
const QString kSpreadsheetCsvFilter = QStringLiteral("CSV per fogli di calcolo (;) (*.csv)");
// Besides titling the documents this becomes a file name in PreparePrintDialog, so it must hold no
// character that a file name cannot.
const QString kFigureTitle = QStringLiteral("Vantelio - forme d'onda reali");

// Empty until SetFileChooserForTesting sets it; while it is set, Choose calls it in place of the
// dialog.
FileChooser& TestChooser() {
    static FileChooser chooser;
    return chooser;
}

FileChoice Choose(QWidget* parent, const FileRequest& request) {
    if (TestChooser()) {
        return TestChooser()(parent, request);
    }
    FileChoice choice;
    // The first filter is preselected, and the dialog overwrites it with the one chosen. An empty
    // path means that the user cancelled, which the callers test.
    choice.filter = request.filters.value(0);
    choice.path = QFileDialog::getSaveFileName(parent, request.caption, request.suggested,
                                               request.filters.join(QStringLiteral(";;")), &choice.filter);
    return choice;
}

QSettings Settings() {
    return QSettings(QStringLiteral("Vantelio"), QStringLiteral("Vantelio"));
}

// The first of the user's folders that exists: a dialog opened on a missing folder would show
// the working directory instead.
QString ExistingFolder(std::initializer_list<QStandardPaths::StandardLocation> locations) {
    for (const QStandardPaths::StandardLocation location : locations) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            return folder;
        }
    }
    return QDir::homePath();
}

// The folder used last, otherwise the user's pictures (for figures) or documents folder.
QString StartFolder(QStandardPaths::StandardLocation fallback) {
    const QString last = Settings().value(QLatin1String(kFolderKey)).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir()) {
        return last;
    }
    // Figures try the documents folder too before ExistingFolder falls back on the home folder.
    if (fallback == QStandardPaths::PicturesLocation) {
        return ExistingFolder({QStandardPaths::PicturesLocation, QStandardPaths::DocumentsLocation});
    }
    return ExistingFolder({fallback});
}

// Called before the file is written, so the folder is remembered even when the write then fails or
// is cancelled.
void RememberFolder(const QString& path) {
    Settings().setValue(QLatin1String(kFolderKey), QFileInfo(path).absolutePath());
}

// Both arguments go in with one arg() call, so a "%2" inside the path is not taken for the
// reason's place. The reason comes without a final full stop, which the sentence adds.
QString Failure(const QString& path, const QString& reason) {
    return QStringLiteral("Il file \"%1\" non è stato scritto: %2.")
        .arg(QDir::toNativeSeparators(path), reason);
}

// A path that names a device, a folder or anything else that is not an ordinary file is never
// replaced: QSaveFile would put a new file in its place.
std::optional<QString> RefusedTarget(const QString& path) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        return Failure(path, QStringLiteral("non è un file ordinario"));
    }
    return std::nullopt;
}

// Drops what was written, so that the file at path stays as it was, and says why.
QString Abandoned(QSaveFile& file, const QString& path, const QString& reason) {
    file.cancelWriting();
    return Failure(path, reason);
}

// The figure scaled to the painter's page, keeping its proportions.
void PaintFitted(QPainter& painter, const FigureSource& source) {
    const QSize size = FigureSize(source);
    const QRect page = painter.viewport();
    // The figure sits at the page's top left corner, not centred. On a page of 1000 x 700 a figure
    // of 800 x 400 gets a viewport of 1000 x 500; the window then maps its own units onto that,
    // 1.25 device units each.
    painter.setViewport(QRect(page.topLeft(), size.scaled(page.size(), Qt::KeepAspectRatio)));
    painter.setWindow(QRect(QPoint(0, 0), size));
    PaintFigure(painter, source, FigureBackground::Paper);
}

// The last step of both writers: commit() puts the new file in place of the old one, and it fails
// if an earlier write did.
std::optional<QString> Finish(QSaveFile& file, const QString& path) {
    if (!file.commit()) {
        return Failure(path, file.errorString());
    }
    return std::nullopt;
}

// A suffix already typed stands: "onde" becomes "onde.png", while "onde.svg" is left alone.
QString WithExtension(const QString& path, const QString& extension) {
    return QFileInfo(path).suffix().isEmpty() ? path + QLatin1Char('.') + extension : path;
}

}  // namespace

void SetFileChooserForTesting(FileChooser chooser) {
    TestChooser() = std::move(chooser);
}

// The typed suffix wins over the filter, in either case of letters: "onde.SVG" is an SVG even
// under the PNG filter. Without one of the three known suffixes the filter decides, and PNG is
// what remains.
FigureFormat FormatOf(const QString& path, const QString& filter) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svg")) {
        return FigureFormat::Svg;
    }
    if (suffix == QLatin1String("pdf")) {
        return FigureFormat::Pdf;
    }
    if (suffix == QLatin1String("png")) {
        return FigureFormat::Png;
    }
    if (filter == kSvgFilter) {
        return FigureFormat::Svg;
    }
    return filter == kPdfFilter ? FigureFormat::Pdf : FigureFormat::Png;
}

// Returns nothing on success, otherwise the sentence to show. The format argument alone decides
// the content; the path's suffix is not looked at here.
std::optional<QString> WriteFigure(const QString& path, FigureFormat format, const FigureSource& source) {
    if (const auto refused = RefusedTarget(path)) {
        return refused;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return Failure(path, file.errorString());
    }
    switch (format) {
        case FigureFormat::Png: {
            QImageWriter writer(&file, "png");
            // An error of the file itself is reported in preference to the writer's, since it
            // names the cause on the disk.
            if (!writer.write(FigureImage(source))) {
                return Abandoned(
                    file, path,
                    file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString());
            }
            break;
        }
        case FigureFormat::Svg: {
            const QSize size = FigureSize(source);
            QSvgGenerator svg;
            svg.setOutputDevice(&file);
            svg.setSize(size);
            svg.setViewBox(QRect(QPoint(0, 0), size));
            svg.setTitle(kFigureTitle);
            QPainter painter;
            if (!painter.begin(&svg)) {
                return Abandoned(file, path, file.errorString());
            }
            PaintFigure(painter, source);
            // The generator completes its output when painting ends, so this must come before the
            // error check and the commit below.
            painter.end();
            break;
        }
        case FigureFormat::Pdf: {
            QPdfWriter pdf(&file);
            pdf.setTitle(kFigureTitle);
            pdf.setCreator(QStringLiteral("Vantelio"));
            pdf.setPageOrientation(QPageLayout::Landscape);
            QPainter painter;
            if (!painter.begin(&pdf)) {
                return Abandoned(file, path, file.errorString());
            }
            PaintFitted(painter, source);
            // Ending the painter writes out the rest of the PDF, which the check below must also
            // cover.
            painter.end();
            break;
        }
    }
    // The painter does not report failed writes of its device, so the file is asked here before it
    // is committed.
    if (file.error() != QFileDevice::NoError) {
        return Abandoned(file, path, file.errorString());
    }
    return Finish(file, path);
}

// Writes the head, then rows 1 to n. No sentence is returned either when the file was written or
// when the user cancelled; only the cancelled flag, which may be null, tells them apart. A null
// progressParent means no dialog and so no way to cancel.
std::optional<QString> WriteSamples(const QString& path, const SimulatedRun& run, CsvDialect dialect,
                                    QWidget* progressParent, bool* cancelled) {
    if (cancelled != nullptr) {
        *cancelled = false;
    }
    if (const auto refused = RefusedTarget(path)) {
        return refused;
    }
    QSaveFile file(path);
    // Large blocks go straight to the file, without the device's own buffer.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return Failure(path, file.errorString());
    }
    // Rows only for the samples the arrays hold.
    const std::int64_t n = CoversSamples(run) ? run.N : 0;
    std::optional<QProgressDialog> progress;
    if (progressParent != nullptr) {
        progress.emplace(QStringLiteral("Esportazione dei dati in corso..."), QStringLiteral("Annulla"), 0,
                         static_cast<int>(std::min<std::int64_t>(n, 1 << 30)), progressParent);
        // No other action starts meanwhile.
        progress->setWindowModality(Qt::ApplicationModal);
        // An export expected to end within half a second shows no dialog.
        progress->setMinimumDuration(500);
        progress->setAutoClose(false);
    }
    // The head is written even when n is 0: the loop below then makes no pass, and the file holds
    // the head alone.
    const std::string text =
        CsvHead(run, "Vantelio " VANTELIO_VERSION,
                QDateTime::currentDateTime().toString(Qt::ISODate).toStdString(), dialect);
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        return Abandoned(file, path, file.errorString());
    }
    // The rows are formatted in blocks, one block on each of a few threads, while the blocks
    // formatted before are written in order: the shortest round-trip form of four doubles a row
    // is what takes time.
    const auto threads = static_cast<std::int64_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    // Where the number of processors is unknown, hardware_concurrency() answers 0 and the clamp
    // makes it one thread.
    const std::int64_t batchRows = threads * kRowsPerWrite;
    // Two batches take turns: one is written to the file while the threads fill the other.
    std::vector<std::string> batches[2];
    for (std::vector<std::string>& batch : batches) {
        batch.resize(static_cast<std::size_t>(threads));
        for (std::string& block : batch) {
            // Reserved once and reused, as clear() leaves the room in place. A block takes about
            // 7.3 MB, so 8 threads with two batches hold about 117 MB.
            block.reserve(static_cast<std::size_t>(kRowsPerWrite) *
                          112);  // a row: at most 5 + 4 x 24 characters
        }
    }
    // Starts the threads for the batch of rows beginning at first and returns them still running.
    // Each thread appends to its own block, so they need no lock, but the batch must not be read
    // or resized until they are joined.
    const auto format = [&](std::vector<std::string>& batch, std::int64_t first) {
        std::vector<std::jthread> formatting;
        for (std::int64_t t = 0; t < threads; ++t) {
            const std::int64_t from = first + t * kRowsPerWrite;
            const std::int64_t to = std::min(n, from + kRowsPerWrite - 1);
            std::string& block = batch[static_cast<std::size_t>(t)];
            block.clear();
            // Past the last row the block stays empty and no thread starts. With n = 300000 and 4
            // threads, the second batch has rows 262145 to 300000 in its first block and three
            // empty ones.
            if (from <= to) {
                formatting.emplace_back(
                    [&run, &block, from, to, dialect] { AppendCsvRows(block, run, from, to, dialect); });
            }
        }
        return formatting;
    };
    // Declared after the batches, so that on an early return the threads are joined before the
    // blocks they write to are destroyed.
    std::vector<std::jthread> formatting = format(batches[0], 1);
    for (std::int64_t first = 1, k = 0; first <= n; first += batchRows, ++k) {
        formatting.clear();  // joined: this batch is complete
        // The other batch was written in the pass before, so it is free to be filled again while
        // this one goes to the file.
        if (first + batchRows <= n) {
            formatting = format(batches[(k + 1) % 2], first + batchRows);
        }
        // Blocks are written in thread order, which is row order, whichever thread finished first.
        for (const std::string& block : batches[k % 2]) {
            if (file.write(block.data(), static_cast<qint64>(block.size())) !=
                static_cast<qint64>(block.size())) {
                return Abandoned(file, path, file.errorString());
            }
        }
        if (progress) {
            const std::int64_t last = std::min(n, first + batchRows - 1);
            // Capped at 2^30 like the maximum, to fit an int. As the dialog is modal, setValue()
            // also processes events, which lets a click on its button reach wasCanceled().
            progress->setValue(static_cast<int>(std::min<std::int64_t>(last, 1 << 30)));
            if (progress->wasCanceled()) {
                file.cancelWriting();
                if (cancelled != nullptr) {
                    *cancelled = true;
                }
                return std::nullopt;
            }
        }
    }
    return Finish(file, path);
}

// False both when the user cancels and when the write fails; only a failure shows a message.
bool SaveFigure(QWidget* parent, const FigureSource& source) {
    const FileRequest request{
        QStringLiteral("Salva immagine"),
        StartFolder(QStandardPaths::PicturesLocation) + QStringLiteral("/vantelio-forme-d-onda.png"),
        {kPngFilter, kSvgFilter, kPdfFilter}};
    const FileChoice choice = Choose(parent, request);
    if (choice.path.isEmpty()) {
        return false;
    }
    // Settled before the extension is added, so that the two agree: "onde" under the SVG filter
    // gives an SVG named "onde.svg".
    const FigureFormat format = FormatOf(choice.path, choice.filter);
    const QString extension =
        format == FigureFormat::Svg
            ? QStringLiteral("svg")
            : (format == FigureFormat::Pdf ? QStringLiteral("pdf") : QStringLiteral("png"));
    const QString path = WithExtension(choice.path, extension);
    RememberFolder(path);
    if (const auto failure = WriteFigure(path, format, source)) {
        ShowMessage(*failure);
        return false;
    }
    return true;
}

bool ExportSamples(QWidget* parent, const SimulatedRun& run) {
    const FileRequest request{
        QStringLiteral("Esporta dati"),
        StartFolder(QStandardPaths::DocumentsLocation) + QStringLiteral("/vantelio-forme-d-onda.csv"),
        {kCsvFilter, kSpreadsheetCsvFilter}};
    const FileChoice choice = Choose(parent, request);
    if (choice.path.isEmpty()) {
        return false;
    }
    const QString path = WithExtension(choice.path, QStringLiteral("csv"));
    RememberFolder(path);
    bool cancelled = false;
    // Both dialects use the suffix csv, so only the filter can tell them apart.
    const CsvDialect dialect =
        choice.filter == kSpreadsheetCsvFilter ? CsvDialect::Spreadsheet : CsvDialect::Plain;
    if (const auto failure = WriteSamples(path, run, dialect, parent, &cancelled)) {
        ShowMessage(*failure);
        return false;
    }
    // A cancelled export is no failure to WriteSamples, so it gets here without a message and is
    // reported as not saved.
    return !cancelled;
}

// Offers the figure in two forms, encoded PNG bytes and a plain image, so that a program pasting
// it can take the one it understands.
void CopyFigure(const FigureSource& source) {
    const QImage image = FigureImage(source);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/png"), png);
    data->setImageData(image);
    // The clipboard takes ownership of data, which is why it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

// To be called before exec(). Where the platform's dialog has no line edit of that name, only the
// title is set.
void PreparePrintDialog(QPrintDialog& dialog) {
    dialog.setWindowTitle(QStringLiteral("Stampa"));
    // The dialog's own name for printing to a file is the document's name in the working
    // directory or the home folder; it goes with the user's documents instead.
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) {
        name->setText(
            QDir(ExistingFolder({QStandardPaths::DocumentsLocation})).filePath(kFigureTitle + ".pdf"));
    }
}

// The dialog sets up the printer, so painting begins only once it is accepted; a cancelled dialog
// prints nothing and shows no message.
void PrintFigure(QWidget* parent, const FigureSource& source) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(kFigureTitle);
    QPrintDialog dialog(&printer, parent);
    PreparePrintDialog(dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowMessage(QStringLiteral("La stampa non è partita: la stampante non è disponibile."));
        return;
    }
    PaintFitted(painter, source);
    painter.end();
}

}  // namespace vantelio
