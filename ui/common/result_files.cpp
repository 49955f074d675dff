#include "ui/common/result_files.h"

#include <malloc.h>

#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLineEdit>
#include <QMimeData>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "core/text/samples_csv.h"
#include "ui/common/look.h"
#include "ui/common/message_box.h"
#include "ui/common/safe_file.h"
#include "ui/common/save_dialog.h"

namespace vantelio {
namespace {

constexpr char kFolderKey[] = "files/lastFolder";
constexpr std::int64_t kRowsPerWrite = 65536;

const QString kPngFilter = QStringLiteral("Immagine PNG (*.png)");
const QString kSvgFilter = QStringLiteral("Disegno SVG (*.svg)");
const QString kPdfFilter = QStringLiteral("Documento PDF (*.pdf)");
const QString kCsvFilter = QStringLiteral("Dati CSV (*.csv)");
const QString kSpreadsheetCsvFilter = QStringLiteral("CSV per fogli di calcolo (;) (*.csv)");
const QString kFigureTitle = QStringLiteral("Vantelio - forme d'onda reali");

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
    if (fallback == QStandardPaths::PicturesLocation) {
        return ExistingFolder({QStandardPaths::PicturesLocation, QStandardPaths::DocumentsLocation});
    }
    return ExistingFolder({fallback});
}

void RememberFolder(const QString& path) {
    Settings().setValue(QLatin1String(kFolderKey), QFileInfo(path).absolutePath());
}

// The picture scaled to the painter's page, keeping its proportions.
void PaintFitted(QPainter& painter, const Picture& picture) {
    const QRect page = painter.viewport();
    painter.setViewport(QRect(page.topLeft(), picture.size.scaled(page.size(), Qt::KeepAspectRatio)));
    painter.setWindow(QRect(QPoint(0, 0), picture.size));
    picture.paint(painter, FigureBackground::Paper);
}

}  // namespace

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

namespace {

// The picture as the bytes of its file, complete before any of them reaches the file: an
// encoder that writes its end only when it is destroyed cannot leave a file cut short. Nothing
// where the encoder failed.
std::optional<QByteArray> EncodedPicture(FigureFormat format, const Picture& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    switch (format) {
        case FigureFormat::Png: {
            QImage image(picture.size, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                picture.paint(painter, FigureBackground::Screen);
            }
            QImageWriter writer(&buffer, "png");
            if (!writer.write(image)) {
                return std::nullopt;
            }
            break;
        }
        case FigureFormat::Svg: {
            QSvgGenerator svg;
            svg.setOutputDevice(&buffer);
            // Its real size: the picture's pixels at a screen's 96 dpi (the generator's default of
            // 72 dpi made it a third larger).
            svg.setResolution(96);
            svg.setSize(picture.size);
            svg.setViewBox(QRect(QPoint(0, 0), picture.size));
            svg.setTitle(picture.title);
            QPainter painter;
            if (!painter.begin(&svg)) {
                return std::nullopt;
            }
            picture.paint(painter, FigureBackground::Screen);
            painter.end();
            buffer.close();
            // The font it draws with, by the name a viewer finds: the windows' family as the system
            // resolves it, in place of the name asked for and of the painter's default.
            const QByteArray drawn = QFontInfo(WindowFont(FontRole::Plain)).family().toUtf8();
            for (const QString& asked :
                 {WindowFont(FontRole::Plain).family(), QGuiApplication::font().family()}) {
                bytes.replace("font-family=\"" + asked.toUtf8() + "\"", "font-family=\"" + drawn + "\"");
            }
            return bytes;
        }
        case FigureFormat::Pdf: {
            QPdfWriter pdf(&buffer);
            pdf.setTitle(picture.title);
            pdf.setCreator(QStringLiteral("Vantelio"));
            pdf.setPageLayout(FittedPageLayout(picture.size));
            QPainter painter;
            if (!painter.begin(&pdf)) {
                return std::nullopt;
            }
            PaintFitted(painter, picture);
            painter.end();
            break;
        }
    }
    return bytes;
}

}  // namespace

QPageLayout FittedPageLayout(QSize picture) {
    const QMarginsF margins(10, 10, 10, 10);
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);  // portrait
    // Landscape where the picture then fills at least 90 % of the printable width (it is the
    // larger there); portrait, which its width fills, otherwise.
    const double width = a4.height() - margins.left() - margins.right();
    const double height = a4.width() - margins.top() - margins.bottom();
    const double scale =
        std::min(width / std::max(1, picture.width()), height / std::max(1, picture.height()));
    const bool landscape = scale * picture.width() >= 0.9 * width;
    return QPageLayout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       margins, QPageLayout::Millimeter);
}

Picture PictureOf(const FigureSource& source) {
    return {FigureSize(source),
            [source](QPainter& painter, FigureBackground background) {
                PaintFigure(painter, source, background);
            },
            kFigureTitle};
}

std::optional<QString> WriteFigure(const QString& path, FigureFormat format, const FigureSource& source) {
    return WritePicture(path, format, PictureOf(source));
}

std::optional<QString> WritePicture(const QString& path, FigureFormat format, const Picture& picture) {
    if (const auto refused = RefusedTarget(path)) {
        return refused;
    }
    const std::optional<QByteArray> bytes = EncodedPicture(format, picture);
    if (!bytes) {
        return Failure(path, QStringLiteral("la figura non è stata composta"));
    }
    return WriteBytes(path, *bytes);
}

std::optional<QString> WriteBytes(const QString& path, const QByteArray& bytes) {
    if (const auto refused = RefusedTarget(path)) {
        return refused;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return Failure(path, file.errorString());
    }
    if (!WriteAll(file, bytes.constData(), bytes.size())) {
        return Abandoned(file, path, file.errorString());
    }
    return Finish(file, path);
}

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
        progress->setMinimumDuration(500);
        progress->setAutoClose(false);
    }
    const std::string text =
        CsvHead(run, "Vantelio " VANTELIO_VERSION,
                QDateTime::currentDateTime().toString(Qt::ISODate).toStdString(), dialect);
    if (!WriteAll(file, text.data(), static_cast<qint64>(text.size()))) {
        return Abandoned(file, path, file.errorString());
    }
    // The rows are formatted in blocks, one block on each of a few threads, while the blocks
    // formatted before are written in order: the shortest round-trip form of four doubles a row
    // is what takes time.
    // As many threads and as large blocks as the rows need: a small export takes a small
    // buffer, and the buffers go with the export.
    const std::int64_t blocksNeeded = std::max<std::int64_t>(1, (n + kRowsPerWrite - 1) / kRowsPerWrite);
    const auto threads = std::min<std::int64_t>(
        blocksNeeded, static_cast<std::int64_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)));
    const std::int64_t batchRows = threads * kRowsPerWrite;
    const std::int64_t blockRows = std::min(n, kRowsPerWrite);
    // Large buffers, once freed, would stay with the process's heap: they go back to the system
    // after the export (the guard is made before them, so it acts after they are freed).
    const auto giveBack = qScopeGuard([large = blockRows * 112 * threads * 2 > (std::int64_t{8} << 20)] {
#if defined(__GLIBC__)
        if (large) {
            malloc_trim(0);
        }
#endif
    });
    std::vector<std::string> batches[2];
    for (std::vector<std::string>& batch : batches) {
        batch.resize(static_cast<std::size_t>(threads));
        for (std::string& block : batch) {
            block.reserve(static_cast<std::size_t>(blockRows) * 112);  // a row: at most 5 + 4 x 24 characters
        }
    }
    const auto format = [&](std::vector<std::string>& batch, std::int64_t first) {
        std::vector<std::jthread> formatting;
        for (std::int64_t t = 0; t < threads; ++t) {
            const std::int64_t from = first + t * kRowsPerWrite;
            const std::int64_t to = std::min(n, from + kRowsPerWrite - 1);
            std::string& block = batch[static_cast<std::size_t>(t)];
            block.clear();
            if (from <= to) {
                formatting.emplace_back(
                    [&run, &block, from, to, dialect] { AppendCsvRows(block, run, from, to, dialect); });
            }
        }
        return formatting;
    };
    std::vector<std::jthread> formatting = format(batches[0], 1);
    for (std::int64_t first = 1, k = 0; first <= n; first += batchRows, ++k) {
        formatting.clear();  // joined: this batch is complete
        if (first + batchRows <= n) {
            formatting = format(batches[(k + 1) % 2], first + batchRows);
        }
        for (const std::string& block : batches[k % 2]) {
            if (!WriteAll(file, block.data(), static_cast<qint64>(block.size()))) {
                return Abandoned(file, path, file.errorString());
            }
        }
        if (progress) {
            const std::int64_t last = std::min(n, first + batchRows - 1);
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

bool SaveFigure(QWidget* parent, const FigureSource& source) {
    return SavePicture(parent, PictureOf(source), QStringLiteral("vantelio-forme-d-onda.png"));
}

bool SavePicture(QWidget* parent, const Picture& picture, const QString& name) {
    const FileRequest request{QStringLiteral("Salva immagine"),
                              StartFolder(QStandardPaths::PicturesLocation) + QLatin1Char('/') + name,
                              {kPngFilter, kSvgFilter, kPdfFilter}};
    const FileChoice choice = ChooseSaveFile(parent, request);
    if (choice.path.isEmpty()) {
        return false;
    }
    // The name the dialog asked about is the name written: the dialog adds the filter's
    // extension to a name without one, and nothing is added here.
    const FigureFormat format = FormatOf(choice.path, choice.filter);
    const QString& path = choice.path;
    RememberFolder(path);
    if (const auto failure = WritePicture(path, format, picture)) {
        ShowMessage(*failure);
        return false;
    }
    return true;
}

bool SaveDocument(QWidget* parent, const QString& caption, const QString& name,
                  const std::function<std::optional<QByteArray>()>& compose) {
    const FileRequest request{
        caption, StartFolder(QStandardPaths::DocumentsLocation) + QLatin1Char('/') + name, {kPdfFilter}};
    const FileChoice choice = ChooseSaveFile(parent, request);
    if (choice.path.isEmpty()) {
        return false;
    }
    RememberFolder(choice.path);
    // A name that is not to be written is refused before the document is composed.
    if (const auto refused = RefusedTarget(choice.path)) {
        ShowMessage(*refused);
        return false;
    }
    const std::optional<QByteArray> bytes = compose();
    if (!bytes) {
        ShowMessage(Failure(choice.path, QStringLiteral("il documento non è stato composto")));
        return false;
    }
    if (const auto failure = WriteBytes(choice.path, *bytes)) {
        ShowMessage(*failure);
        return false;
    }
    return true;
}

bool ExportText(QWidget* parent, const QByteArray& bytes, const QString& name) {
    const FileRequest request{QStringLiteral("Esporta dati"),
                              StartFolder(QStandardPaths::DocumentsLocation) + QLatin1Char('/') + name,
                              {kCsvFilter}};
    const FileChoice choice = ChooseSaveFile(parent, request);
    if (choice.path.isEmpty()) {
        return false;
    }
    RememberFolder(choice.path);
    if (const auto failure = WriteBytes(choice.path, bytes)) {
        ShowMessage(*failure);
        return false;
    }
    return true;
}

bool ExportCsv(QWidget* parent, const std::function<std::string(CsvDialect)>& text, const QString& name) {
    const FileRequest request{QStringLiteral("Esporta dati"),
                              StartFolder(QStandardPaths::DocumentsLocation) + QLatin1Char('/') + name,
                              {kCsvFilter, kSpreadsheetCsvFilter}};
    const FileChoice choice = ChooseSaveFile(parent, request);
    if (choice.path.isEmpty()) {
        return false;
    }
    RememberFolder(choice.path);
    const std::string bytes =
        text(choice.filter == kSpreadsheetCsvFilter ? CsvDialect::Spreadsheet : CsvDialect::Plain);
    if (const auto failure = WriteBytes(choice.path, QByteArray::fromStdString(bytes))) {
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
    const FileChoice choice = ChooseSaveFile(parent, request);
    if (choice.path.isEmpty()) {
        return false;
    }
    const QString& path = choice.path;
    RememberFolder(path);
    bool cancelled = false;
    const CsvDialect dialect =
        choice.filter == kSpreadsheetCsvFilter ? CsvDialect::Spreadsheet : CsvDialect::Plain;
    if (const auto failure = WriteSamples(path, run, dialect, parent, &cancelled)) {
        ShowMessage(*failure);
        return false;
    }
    return !cancelled;
}

void CopyFigure(const FigureSource& source) {
    const QImage image = FigureImage(source);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/png"), png);
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);
}

void PreparePrintDialog(QPrintDialog& dialog) {
    dialog.setWindowTitle(QStringLiteral("Stampa"));
    // The dialog's own name for printing to a file is the document's name in the working
    // directory or the home folder; it goes with the user's documents instead.
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) {
        name->setText(
            QDir(ExistingFolder({QStandardPaths::DocumentsLocation})).filePath(kFigureTitle + ".pdf"));
    }
}

void PrintFigure(QWidget* parent, const FigureSource& source) {
    QPrinter printer(QPrinter::HighResolution);
    const Picture picture = PictureOf(source);
    const QPageLayout fitted = FittedPageLayout(picture.size);
    printer.setPageOrientation(fitted.orientation());
    printer.setPageMargins(fitted.margins(), QPageLayout::Millimeter);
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
    PaintFitted(painter, picture);
    painter.end();
}

}  // namespace vantelio
